#include "design/grid_area.h"

#include "design/dot_grid.h"
#include "program.h"

namespace design {

void ClearGridArea(Program& p) {
  if (!p.display.DesignScreenActive) return;
  const DotGeometry& g = p.design.geometry;
  SelectFullScreen(p);
  platform::Bar(p.platform.graphics, g.GridLeft - 1, g.GridTop - 1, p.display.GridAreaRight,
                p.display.GridAreaBottom);
}

}  // namespace design
