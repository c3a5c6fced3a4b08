/*
 * Installs the SDL image decoder and text rasteriser, keeping one of the same type already in
 * place along with its caches.
 */
#include "headless/HeadlessBackends.h"

namespace engine::headless {

void installBackends() {
    auto& cache = TextureCache::getInstance();
    if (!dynamic_cast<SdlImageDecoder*>(cache.getDecoder())) cache.setDecoder(std::make_shared<SdlImageDecoder>());
    if (!dynamic_cast<SdlTextRasterizer*>(TextRasterizer::get()))
        TextRasterizer::install(std::make_shared<SdlTextRasterizer>());
}

}  // namespace engine::headless
