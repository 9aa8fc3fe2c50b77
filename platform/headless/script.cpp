// headless host: to be written
