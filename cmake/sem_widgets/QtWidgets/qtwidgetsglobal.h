// First on the domain's include path: every QtWidgets header includes this one first, so a widget
// header included by a domain source stops the build here, however it is spelled.
#error "The domain uses Qt Core and Sql only: no widget header here."
