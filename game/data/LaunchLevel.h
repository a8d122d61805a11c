#pragma once

// The launch gauge's reading, 0 to 5; 5 is the perfect launch.
using LaunchLevel = int;
