; The passage under the lantern leads on to the chest room.
ContextChangeNoLastNodeUpdate(1, 1, 30)
