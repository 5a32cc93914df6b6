; The door at the right leads on to the gallery.
ContextChangeNoLastNodeUpdate(1, 2, 50)
