; The grave key opens and closes the debug console from now on.
ConsoleSetActive(true)
