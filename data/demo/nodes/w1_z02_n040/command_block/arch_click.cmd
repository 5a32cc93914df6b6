; The arch leads back to the gallery.
ContextChangeNoLastNodeUpdate(1, 2, 50)
