#pragma once

#include <QString>

// What the system says about its internet proxy: whether one is in use, and its proxy server
// string ("host:port", or per-protocol entries such as "http=host:8080;https=host:443").
struct SystemProxySettings {
    bool proxyInUse = false;
    QString proxyServer;
};

// Asks the system for its proxy settings. On Linux these are the http_proxy (or HTTP_PROXY)
// environment variable, such as "http://proxy.example:3128/": its host and port become the
// proxy server string and the proxy counts as in use. False, with settings untouched, when no
// usable variable is set.
bool QuerySystemProxySettings(SystemProxySettings &settings);

// The proxy server string of a proxy URL as the environment gives it ("http://host:3128/",
// "host:3128", "http://user:secret@host"): "host:port", the port 80 when none is given. Empty
// when the text names no host.
QString ProxyServerFromUrl(const QString &url);

// The proxy of one protocol as the options show it.
struct ProtocolProxy {
    bool inUse = false;
    QString host;
    int port = 80;
};

// Picks the entry of a protocol ("http", "https", "ftp" or "socks"; any other means "http") out
// of a proxy server string: the text after "<protocol>=" up to a blank or ";", then the host
// before the first ":" and the port after it (0 when that is not a whole number). A string
// without ":" gives an empty host and port 80.
ProtocolProxy ParseProxyServerString(const QString &protocol, const QString &proxyServer);

// The system's proxy for a protocol: not in use, empty host and port 80 when the system has no
// proxy settings.
ProtocolProxy SystemProxyFor(const QString &protocol);
