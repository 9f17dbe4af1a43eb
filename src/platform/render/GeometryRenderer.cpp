/*
 * Keeps the shared list of geometry renderers current as they are enabled, disabled and destroyed,
 * so walking it meets no dangling pointer.
 */
#include "platform/render/GeometryRenderer.h"

#include "platform/render/EnabledList.h"

namespace ws {

GeometryRenderer::~GeometryRenderer() { EnabledList<GeometryRenderer>::Remove(this); }

const std::vector<GeometryRenderer*>& GeometryRenderer::all() { return EnabledList<GeometryRenderer>::all(); }

void GeometryRenderer::OnEnable() { EnabledList<GeometryRenderer>::Add(this); }

void GeometryRenderer::OnDisable() { EnabledList<GeometryRenderer>::Remove(this); }

}  // namespace ws
