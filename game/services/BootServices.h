#pragma once
// The service objects the boot scene creates: the publisher kit's core, the ad facade, the consent
// helper and the remote-value tracker. Each survives scene loads; a second copy made when the boot
// scene loads again destroys itself, so calling this on every boot-scene build is safe.

namespace Main::Services {

void CreateBootServices();

/// Forgets every service's process-wide state (SDK stand-in, kit, consent, values, events) (tests).
void ResetServices();

}  // namespace Main::Services
