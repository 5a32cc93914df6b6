; Looks around for a while, then walks through the door.
Sleep(4000)
ContextChangeNoLastNodeUpdate(1, 1, 2)
