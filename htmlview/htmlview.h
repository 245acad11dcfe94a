#pragma once
// The HTML viewer: everything a program or a test outside this folder includes.
