// The asset catalogue. Nothing is loaded yet: the show runs on zeroed buffers.
#include "assets/catalogue.h"

namespace hm::assets {

void LoadLoadingScreen() {}

void LoadCatalogue() {}

}  // namespace hm::assets
