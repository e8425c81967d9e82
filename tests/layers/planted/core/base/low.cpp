#include "core/base/low.h"
// the floor calling up into the chart
#include "core/chart/high.h"
