def painters():
    return {}
