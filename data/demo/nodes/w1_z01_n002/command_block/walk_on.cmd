; The hall, then on to the chest room.
Sleep(4000)
ContextChangeNoLastNodeUpdate(1, 1, 3)
