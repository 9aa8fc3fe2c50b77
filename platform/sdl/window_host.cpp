// window host: to be written
