#pragma once
// The three daily inputs of a growing/finishing run that come from tables of
// a typical year: climate, pasture accumulation rate and cattle prices.

#include "models/climate_data.h"
#include "models/pasture_accumulation.h"
#include "models/slaughter_prices.h"
