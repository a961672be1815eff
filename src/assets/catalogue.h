// The asset catalogue: every picture, map, mesh, path and model of the show, loaded once
// at start-up into its own static buffer.
#pragma once

namespace hm::assets {

// Unpacks "loadscreen.frm" of graphics.pck into the whole VisibleFrame.
void LoadLoadingScreen();

// Loads the rest of the catalogue, in its fixed order.
void LoadCatalogue();

}  // namespace hm::assets
