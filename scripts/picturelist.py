# The pictures the application's code asks a project bundle for, as examples/pictures.list names them,
# and where the application looks for each in a bundle. scripts/draw-demo-pictures draws them from the
# list and scripts/check-pictures checks the list against the code and the example bundles.
import json
import os
import re

REPOSITORY = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
LIST = os.path.join("examples", "pictures.list")  # under the repository
EXAMPLES = ["demo", "home-layout14", "home-layout15", "drawer", "single-page"]
# Place words of the list: the application's own resources, the skin of the home layout, a folder of
# the project bundle's "www", or no bundle at all (a name the code uses for something else).
APP, SKIN, NONE = "app", "skin", "none"
# What the drawing column may say besides a drawing: the picture was made otherwise and is kept as it
# is, or the code does without it (it tries another first or has a fallback of its own).
KEPT, OPTIONAL = "kept", "optional"
NUMBERED = re.compile(r"%[d@]")


class Picture:
    def __init__(self, name, place, size, drawing, numbers, line):
        self.name = name
        self.place = place
        self.size = size
        self.drawing = drawing
        self.numbers = numbers
        self.line = line

    def file_names(self):
        """The names the code asks for: a numbered name once for each number the bundles use."""
        if not self.numbers:
            return [self.name]
        return [NUMBERED.sub(str(number), self.name) for number in self.numbers]

    def is_required(self):
        return self.place != NONE and self.drawing != OPTIONAL


class ListError(Exception):
    pass


def parse_numbers(text, line):
    first, _, last = text.partition("-")
    if not first.isdigit() or not last.isdigit() or int(first) > int(last):
        raise ListError("%s:%d: the numbers must read FIRST-LAST, not %s" % (LIST, line, text))
    return range(int(first), int(last) + 1)


def parse_size(text, line):
    width, _, height = text.partition("x")
    if not width.isdigit() or not height.isdigit():
        raise ListError("%s:%d: the size must read WIDTHxHEIGHT, not %s" % (LIST, line, text))
    return int(width), int(height)


def read(root=REPOSITORY):
    """The list's pictures, in its order; a malformed line raises ListError naming it."""
    pictures = []
    path = os.path.join(root, LIST)
    with open(path, encoding="utf-8") as lines:
        for number, text in enumerate(lines, 1):
            words = text.split("#", 1)[0].split()
            if not words:
                continue
            if len(words) >= 2 and words[1] == NONE:
                pictures.append(Picture(words[0], NONE, None, None, None, number))
                continue
            if len(words) not in (4, 5):
                raise ListError("%s:%d: a picture reads NAME PLACE SIZE DRAWING [NUMBERS]" % (LIST, number))
            name, place, size, drawing = words[:4]
            numbers = parse_numbers(words[4], number) if len(words) == 5 else None
            if bool(NUMBERED.search(name)) != bool(numbers):
                raise ListError("%s:%d: a numbered name (%%d, %%@) and its numbers go together" % (LIST, number))
            if place not in (APP, SKIN) and not place.startswith("www/"):
                raise ListError("%s:%d: the place is app, skin, www/FOLDER or none, not %s" % (LIST, number, place))
            pictures.append(Picture(name, place, None if size == "-" else parse_size(size, number),
                                    drawing, numbers, number))
    return pictures


def app_folder(example, root=REPOSITORY):
    return os.path.join(root, "examples", example, "app")


def www_folder(app):
    return os.path.join(app, "projectinfo.bundle", "www")


def home_layout_index(app):
    """The number of the home page's layout ("layout16" gives 16), as the configuration reads it."""
    with open(os.path.join(app, "projectinfo.bundle", "doc", "data.info"), encoding="utf-8") as data:
        items = json.load(data).get("dataList", [])
    layout = str(items[1].get("layout", "")) if len(items) > 1 else ""
    digits = layout.replace("layout", "")
    return int(digits) if digits.isdigit() else 0


def skin_folder(app):
    """The skin folder of the bundle's home layout, under "www/css"."""
    index = home_layout_index(app)
    return "skin-%s/images" % (("00%d" if index <= 9 else "0%d") % index)


def candidates(app, place, name):
    """The files the application tries, in its order, for the picture `name` of `place` in a bundle."""
    if place == APP:
        base, extension = os.path.splitext(name)
        extension = extension or ".png"
        return [os.path.join(app, base + "@2x" + extension), os.path.join(app, base + extension)]
    css = os.path.join(www_folder(app), "css")
    if place == SKIN:
        return [os.path.join(css, skin_folder(app), name), os.path.join(css, name)]
    return [os.path.join(www_folder(app), place[len("www/"):], name)]


def find(app, place, name):
    """The file the application shows for the picture, or None when the bundle has none."""
    return next((path for path in candidates(app, place, name) if os.path.isfile(path)), None)
