// The dispatch ids of the conversion control's four methods: part of its interface, shared
// by the control and every host that calls it.
#pragma once

#include <cstdint>

namespace conversion_control {

constexpr int32_t kDispCreatePilotMDB = 0x60030006;
constexpr int32_t kDispGetUserPDB = 0x60030015;
constexpr int32_t kDispReadPDB = 0x60030028;
constexpr int32_t kDispWritePDB = 0x6003002A;

}  // namespace conversion_control
