; The arch at the right leads to the lamp room.
ContextChangeNoLastNodeUpdate(1, 2, 30)
