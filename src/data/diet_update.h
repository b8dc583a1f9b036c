#pragma once
// `DietUpdate`: at start-up, gives every diet its formulation scenario.
// A diet is formulated inside a scenario of farm 0 (the workbench, never
// listed among a farm's scenarios): a copy of the template scenario 0 and
// its first lot row, with one feedlot period over the whole scenario that
// feeds the diet.

namespace ostrelina {

class Connection;

class DietUpdate {
public:
  explicit DietUpdate(Connection& conexao) : conexao_(conexao) {}

  // Creates the formulation scenario of each diet that has none, each diet
  // in a transaction of its own, and returns how many were created. A
  // failing diet is rolled back and its error (EDatabaseError) thrown; the
  // diets before it keep their scenarios, those after it are not handled.
  // Throws too when diets need scenarios and the template is missing.
  int TratarAlteracoesDieta();

private:
  Connection& conexao_;
};

}  // namespace ostrelina
