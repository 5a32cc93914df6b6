; The door in the left wall leads to the gallery.
ContextChangeNoLastNodeUpdate(1, 2, 50)
