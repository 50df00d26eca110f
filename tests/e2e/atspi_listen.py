#!/usr/bin/python3
"""Prints every accessible-name change and every object that shows on the accessibility bus,
one line each, as "name <object path> <name>" or "showing <object path> <name>", after a first
line "READY". Ends after the given number of seconds.

It registers for the event with the registry first, as a screen reader does: toolkits send
only the events that some listener asked for.
"""
import sys

import dbus
import dbus.mainloop.glib
from gi.repository import GLib

EVENTS = ["object:property-change:accessible-name", "object:state-changed:showing"]


def main():
    seconds = int(sys.argv[1]) if len(sys.argv) > 1 else 30
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    session = dbus.SessionBus()
    address = session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(
        dbus_interface="org.a11y.Bus")
    bus = dbus.bus.BusConnection(address)

    # Some toolkits send the new name with the event, others a reference to the object; the
    # object itself is asked for its name in either case.
    def name_of(sender, path):
        return bus.get_object(sender, path).Get(
            "org.a11y.atspi.Accessible", "Name", dbus_interface="org.freedesktop.DBus.Properties")

    def on_change(kind, detail1, detail2, value, *rest, path=None, sender=None):
        if kind == "accessible-name":
            print(f"name {path} {name_of(sender, path)}", flush=True)

    def on_state(kind, detail1, detail2, value, *rest, path=None, sender=None):
        if kind == "showing" and detail1:
            print(f"showing {path} {name_of(sender, path)}", flush=True)

    bus.add_signal_receiver(on_change, signal_name="PropertyChange",
                            dbus_interface="org.a11y.atspi.Event.Object", path_keyword="path",
                            sender_keyword="sender")
    bus.add_signal_receiver(on_state, signal_name="StateChanged",
                            dbus_interface="org.a11y.atspi.Event.Object", path_keyword="path",
                            sender_keyword="sender")
    registry = bus.get_object("org.a11y.atspi.Registry", "/org/a11y/atspi/registry")
    # The events, no extra properties, from any application.
    for event in EVENTS:
        registry.RegisterEvent(event, dbus.Array([], signature="s"), "",
                               dbus_interface="org.a11y.atspi.Registry")
    print("READY", flush=True)

    loop = GLib.MainLoop()
    GLib.timeout_add_seconds(seconds, loop.quit)
    loop.run()


if __name__ == "__main__":
    main()
