#pragma once

// True when a Windows build runs under Wine on another system.
bool runsUnderWine();
