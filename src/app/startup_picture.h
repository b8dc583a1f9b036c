#pragma once
// The program's picture: the splash shown while the program starts and the
// window icon (the same drawing as data/ostrelina.svg).

#include <QIcon>
#include <QPixmap>

namespace ostrelina {

// How long the splash stays before the database is opened.
inline constexpr int kTempoAberturaMs = 3000;

QPixmap ImagemAbertura();
QIcon IconeOstrelina();

}  // namespace ostrelina
