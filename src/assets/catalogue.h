// The asset catalogue: every picture, map, mesh, path and model of the show, loaded once
// at start-up into its own static buffer (scenes/show_assets.h), in a fixed order of 54
// steps: 47 pack archive entries, five camera paths and two text models.
#pragma once

namespace hm::assets {

// Step 1: unpacks "loadscreen.frm" of graphics.pck into the whole VisibleFrame.
void LoadLoadingScreen();

// Steps 2 to 54, in order. Missing or bad assets leave their buffers as they were, with
// one warning each (one per missing archive).
void LoadCatalogue();

// Zeroes every buffer the catalogue writes, VisibleFrame included (tests).
void ClearCatalogueBuffers();

}  // namespace hm::assets
