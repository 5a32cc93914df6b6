TakeU32(7)
ExecuteFile("/fuzz/probe.cmd")
