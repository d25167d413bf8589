/*
 * String IDs for the plug-in's parameters and its five peak meters, shared by the parameter
 * layout, the raw-value lookups and getMeterValue. A saved state names each parameter by its "id"
 * string, so a restore treats any parameter whose ID no longer matches as missing.
 */
#pragma once

// Parameter and meter IDs, as hosts, saved states and the editor know them.
namespace ParameterIds
{
// Stored as 0 or 1; the processor treats any nonzero raw value as on.
inline constexpr const char* tubeSolo = "TUBE_SOLO";
inline constexpr const char* solidSolo = "SOLID_SOLO";
inline constexpr const char* trim = "TRIM";
inline constexpr const char* inputTube = "INPUT_TUBE";
inline constexpr const char* freqTube = "FREQ_TUBE";
inline constexpr const char* qTube = "Q_TUBE";
inline constexpr const char* gainTube = "GAIN_TUBE";
inline constexpr const char* outputTube = "OUTPUT_TUBE";
inline constexpr const char* inputSolid = "INPUT_SOLID";
inline constexpr const char* freqSolid = "FREQ_SOLID";
inline constexpr const char* qSolid = "Q_SOLID";
inline constexpr const char* gainSolid = "GAIN_SOLID";
inline constexpr const char* outputSolid = "OUTPUT_SOLID";
inline constexpr const char* master = "MASTER";
inline constexpr const char* mix = "MIX";
inline constexpr const char* power = "POWER";
} // namespace ParameterIds

namespace MeterIds
{
// getMeterValue compares its argument against these strings exactly and returns null for any other
// string.
inline constexpr const char* inTube = "IN_TUBE";
inline constexpr const char* inSolid = "IN_SOLID";
inline constexpr const char* outTube = "OUT_TUBE";
inline constexpr const char* outSolid = "OUT_SOLID";
inline constexpr const char* outMaster = "OUT_MASTER";
} // namespace MeterIds
