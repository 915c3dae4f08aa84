#pragma once
// The frozen treats' shader: the lit surface with a height-driven fill, colour and juice maps sampled
// up the treat's height, fruit and texture-bomb stamps, sauce with glitter, a freeze glow, and the melt
// and ripple deformations. Materials naming TreatShaderName draw with it.

namespace Main::CoreModule {

/// The shader name treat materials (and the power-up rings, which use its fill) are made with.
inline constexpr const char* TreatShaderName = "Treat";

/// Registers the program and its property contract ("_FillAmount", "_JuiceMap", "_MeltAmount", ...)
/// with the engine; once at start, before the first frame draws.
void RegisterTreatShader();

}  // namespace Main::CoreModule
