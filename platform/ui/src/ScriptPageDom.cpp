// The page side of the script engine: the minimal DOM, window, location, history, timers,
// console and the clock-bound Date, written in ES5 over a few native functions (N):
//   N.global                      the global object
//   N.parseFragment(html, tag)    a parsed fragment as nested arrays (see build below)
//   N.resolve(base, url)          an absolute URL text
//   N.urlParts(url)               {protocol, host, hostname, port, pathname, search, hash, origin}
//   N.navigate(url, type, mainFrame[, method, body, contentType])
//   N.historyGo(steps)
//   N.setTimer(id, ms, repeats) / N.clearTimer(id)
//   N.now()                       milliseconds on the dispatch clock
//   N.cookie() / N.setCookie(text)
//   N.log(level, text) / N.error(text)
// Called with N, it answers the native side's entry points (kept out of the page's reach).
#include "ScriptPageDom.h"

namespace px::ui::detail {

// The script is one raw string, so the comments inside it are part of the text handed on. The
// closing mark is a parenthesis followed by JS and a quote, so that sequence must not occur in the
// script. State such as doc, the timer table and the handle table H lives in the outer function's
// scope, where page code cannot name it; page code sees what is placed on G. Page handlers,
// listeners and timers run through guarded, which reports a thrown error with N.error and lets the
// remaining work go on.
const char* const kScriptPageDom = R"JS(
(function (N) {
var G = N.global;
var doc = null;
var H = {};
var timers = {};
var nextTimer = 1;

function report(e) {
    var text;
    try { text = e && e.stack ? String(e.stack) : String(e); } catch (x) { text = 'error'; }
    N.error(text);
}
function guarded(fn, self, args) {
    try {
        if (typeof fn === 'function') return fn.apply(self, args || []);
        if (fn && typeof fn.handleEvent === 'function') return fn.handleEvent.apply(fn, args || []);
    } catch (e) { report(e); }
    return undefined;
}
function accessor(obj, name, get, set) {
    Object.defineProperty(obj, name, { get: get, set: set, configurable: true, enumerable: true });
}

// ---- Events
function Event(type, init) {
    this.type = String(type);
    this.bubbles = !!(init && init.bubbles);
    this.cancelable = !!(init && init.cancelable);
    this.defaultPrevented = false;
    this.target = null;
    this.currentTarget = null;
    this._stop = false;
}
Event.prototype.preventDefault = function () { if (this.cancelable) this.defaultPrevented = true; };
Event.prototype.stopPropagation = function () { this._stop = true; };

var targetMethods = {
    addEventListener: function (type, fn) {
        if (!fn) return;
        var all = this._listeners || (this._listeners = {});
        var list = all[type] || (all[type] = []);
        for (var i = 0; i < list.length; i++) if (list[i] === fn) return;
        list.push(fn);
    },
    removeEventListener: function (type, fn) {
        var list = this._listeners && this._listeners[type];
        if (!list) return;
        for (var i = 0; i < list.length; i++) if (list[i] === fn) { list.splice(i, 1); return; }
    },
    dispatchEvent: function (ev) {
        ev.target = this;
        var path = [];
        for (var n = this; n; n = n.parentNode) path.push(n);
        if (path[path.length - 1] === doc && this !== G) path.push(G);
        for (var i = 0; i < path.length; i++) {
            if (i > 0 && !ev.bubbles) break;
            invoke(path[i], ev);
            if (ev._stop) break;
        }
        return !ev.defaultPrevented;
    }
};
function invoke(node, ev) {
    ev.currentTarget = node;
    var h = node['on' + ev.type];
    if (typeof h === 'function' && guarded(h, node, [ev]) === false) ev.preventDefault();
    var list = node._listeners && node._listeners[ev.type];
    if (list) {
        list = list.slice();
        for (var i = 0; i < list.length; i++) guarded(list[i], node, [ev]);
    }
}
function compileHandler(code) {
    try { return new Function('event', code); } catch (e) { report(e); return null; }
}

// ---- Nodes
function NodeBase() {}
NodeBase.prototype = {};
for (var m in targetMethods) NodeBase.prototype[m] = targetMethods[m];
var NodeProto = NodeBase.prototype;
NodeProto.ELEMENT_NODE = 1; NodeProto.TEXT_NODE = 3; NodeProto.COMMENT_NODE = 8;
NodeProto.DOCUMENT_NODE = 9; NodeProto.DOCUMENT_FRAGMENT_NODE = 11;

function makeNode(proto, type, name) {
    var n = Object.create(proto);
    n.nodeType = type;
    n.nodeName = name;
    n.childNodes = [];
    n.parentNode = null;
    n.ownerDocument = doc;
    return n;
}
function isConnected(n) {
    while (n && n !== doc) n = n.parentNode;
    return n === doc && doc !== null;
}
function detach(c) {
    var p = c.parentNode;
    if (!p) return;
    var i = p.childNodes.indexOf(c);
    if (i >= 0) p.childNodes.splice(i, 1);
    c.parentNode = null;
}
function insertAt(parent, c, index) {
    if (c === null || typeof c !== 'object' || !c.nodeType) throw new TypeError('not a node');
    if (c.nodeType === 11) {
        var kids = c.childNodes.slice();
        for (var i = 0; i < kids.length; i++) { detach(kids[i]); insertAt(parent, kids[i], index + i); }
        return c;
    }
    for (var a = parent; a; a = a.parentNode) if (a === c) throw new Error('HierarchyRequestError');
    if (c.parentNode === parent) {
        var old = parent.childNodes.indexOf(c);
        if (old < index) index--;
    }
    detach(c);
    parent.childNodes.splice(index, 0, c);
    c.parentNode = parent;
    if (isConnected(parent)) inserted(c);
    return c;
}
function inserted(n) {
    if (n.nodeType !== 1) return;
    if (n.nodeName === 'IFRAME') frameNavigate(n);
    for (var i = 0; i < n.childNodes.length; i++) inserted(n.childNodes[i]);
}
NodeProto.appendChild = function (c) { return insertAt(this, c, this.childNodes.length); };
NodeProto.insertBefore = function (c, ref) {
    if (!ref) return this.appendChild(c);
    var i = this.childNodes.indexOf(ref);
    if (i < 0) throw new Error('NotFoundError');
    return insertAt(this, c, i);
};
NodeProto.removeChild = function (c) {
    if (!c || c.parentNode !== this) throw new Error('NotFoundError');
    detach(c);
    return c;
};
NodeProto.replaceChild = function (n, old) {
    this.insertBefore(n, old);
    return this.removeChild(old);
};
NodeProto.hasChildNodes = function () { return this.childNodes.length > 0; };
NodeProto.contains = function (n) {
    for (; n; n = n.parentNode) if (n === this) return true;
    return false;
};
accessor(NodeProto, 'firstChild', function () { return this.childNodes[0] || null; });
accessor(NodeProto, 'lastChild', function () { return this.childNodes[this.childNodes.length - 1] || null; });
function sibling(n, d) {
    if (!n.parentNode) return null;
    var s = n.parentNode.childNodes;
    return s[s.indexOf(n) + d] || null;
}
accessor(NodeProto, 'nextSibling', function () { return sibling(this, 1); });
accessor(NodeProto, 'previousSibling', function () { return sibling(this, -1); });
accessor(NodeProto, 'parentElement', function () {
    return this.parentNode && this.parentNode.nodeType === 1 ? this.parentNode : null;
});
function textOf(n) {
    if (n.nodeType === 3) return n.data;
    if (n.nodeType === 8) return '';
    var s = '';
    for (var i = 0; i < n.childNodes.length; i++) s += textOf(n.childNodes[i]);
    return s;
}
function setText(n, v) {
    while (n.childNodes.length) detach(n.childNodes[0]);
    v = v === null || v === undefined ? '' : String(v);
    if (v !== '') n.appendChild(doc.createTextNode(v));
}
accessor(NodeProto, 'textContent', function () { return this.nodeType === 9 ? null : textOf(this); },
         function (v) {
             if (this.nodeType === 3 || this.nodeType === 8) this.data = String(v);
             else if (this.nodeType !== 9) setText(this, v);
         });
accessor(NodeProto, 'nodeValue', function () { return this.nodeType === 3 || this.nodeType === 8 ? this.data : null; },
         function (v) { if (this.nodeType === 3 || this.nodeType === 8) this.data = String(v); });

var CharProto = Object.create(NodeProto);
accessor(CharProto, 'length', function () { return this.data.length; });

// ---- Elements
var ElementProto = Object.create(NodeProto);
function makeElement(tag) {
    var e = makeNode(ElementProto, 1, String(tag).toUpperCase());
    e._attrs = [];
    return e;
}
accessor(ElementProto, 'style', function () { return this._style || (this._style = {}); },
         function (v) { this._style = v; });
accessor(ElementProto, 'tagName', function () { return this.nodeName; });
accessor(ElementProto, 'localName', function () { return this.nodeName.toLowerCase(); });
function attrIndex(e, name) {
    for (var i = 0; i < e._attrs.length; i++) if (e._attrs[i][0] === name) return i;
    return -1;
}
ElementProto.getAttribute = function (name) {
    var i = attrIndex(this, String(name).toLowerCase());
    return i < 0 ? null : this._attrs[i][1];
};
ElementProto.hasAttribute = function (name) { return attrIndex(this, String(name).toLowerCase()) >= 0; };
ElementProto.setAttribute = function (name, value) {
    name = String(name).toLowerCase();
    value = String(value);
    var i = attrIndex(this, name);
    if (i < 0) this._attrs.push([name, value]); else this._attrs[i][1] = value;
    attributeChanged(this, name, value);
};
ElementProto.removeAttribute = function (name) {
    var i = attrIndex(this, String(name).toLowerCase());
    if (i >= 0) this._attrs.splice(i, 1);
};
accessor(ElementProto, 'attributes', function () {
    var out = [];
    for (var i = 0; i < this._attrs.length; i++) out.push({ name: this._attrs[i][0], value: this._attrs[i][1] });
    return out;
});
function attributeChanged(e, name, value) {
    if (name.length > 2 && name.substring(0, 2) === 'on') e[name] = compileHandler(value);
    else if (name === 'style') e._style = parseStyle(value);
    else if (name === 'src' && e.nodeName === 'IFRAME' && isConnected(e)) frameNavigate(e);
}
function parseStyle(text) {
    var style = {};
    var parts = String(text).split(';');
    for (var i = 0; i < parts.length; i++) {
        var at = parts[i].indexOf(':');
        if (at < 0) continue;
        var key = parts[i].substring(0, at).replace(/^\s+|\s+$/g, '').toLowerCase();
        var value = parts[i].substring(at + 1).replace(/^\s+|\s+$/g, '');
        key = key.replace(/-([a-z])/g, function (m, c) { return c.toUpperCase(); });
        if (key) style[key] = value;
    }
    return style;
}
function reflect(name, attr) {
    accessor(ElementProto, name, function () { var v = this.getAttribute(attr); return v === null ? '' : v; },
             function (v) { this.setAttribute(attr, v); });
}
reflect('id', 'id'); reflect('className', 'class'); reflect('name', 'name'); reflect('title', 'title');
reflect('placeholder', 'placeholder'); reflect('target', 'target'); reflect('rel', 'rel');
function urlAttr(name) {
    accessor(ElementProto, name, function () {
        var v = this.getAttribute(name);
        return v === null ? '' : N.resolve(doc.URL, v);
    }, function (v) { this.setAttribute(name, v); });
}
urlAttr('href'); urlAttr('src');
accessor(ElementProto, 'action', function () {
    var v = this.getAttribute('action');
    return N.resolve(doc.URL, v === null ? '' : v);
}, function (v) { this.setAttribute('action', v); });
accessor(ElementProto, 'method', function () {
    var v = (this.getAttribute('method') || '').toLowerCase();
    return v === 'post' ? 'post' : 'get';
}, function (v) { this.setAttribute('method', v); });
accessor(ElementProto, 'type', function () {
    var v = this.getAttribute('type');
    if (this.nodeName === 'INPUT') return v === null ? 'text' : v.toLowerCase();
    if (this.nodeName === 'BUTTON') {
        v = v === null ? '' : v.toLowerCase();
        return v === 'button' || v === 'reset' ? v : 'submit';
    }
    return v === null ? '' : v;
}, function (v) { this.setAttribute('type', v); });
function flag(name) {
    accessor(ElementProto, name, function () { return this.hasAttribute(name); },
             function (v) { if (v) this.setAttribute(name, ''); else this.removeAttribute(name); });
}
flag('disabled'); flag('hidden'); flag('readOnly'); flag('required');
accessor(ElementProto, 'checked', function () {
    return this._checked !== undefined ? this._checked : this.hasAttribute('checked');
}, function (v) {
    v = !!v;
    if (v && this.type === 'radio' && this.name) uncheckGroup(this);
    this._checked = v;
});
function uncheckGroup(e) {
    var root = e.form || doc;
    var all = root.getElementsByTagName('input');
    for (var i = 0; i < all.length; i++)
        if (all[i] !== e && all[i].type === 'radio' && all[i].name === e.name) all[i]._checked = false;
}
function options(select) { return select.getElementsByTagName('option'); }
accessor(ElementProto, 'options', function () { return options(this); });
accessor(ElementProto, 'selectedIndex', function () {
    var o = options(this);
    for (var i = 0; i < o.length; i++) if (o[i].selected) return i;
    return o.length ? 0 : -1;
}, function (v) {
    var o = options(this);
    for (var i = 0; i < o.length; i++) o[i]._selected = i === Number(v);
});
accessor(ElementProto, 'selected', function () {
    return this._selected !== undefined ? this._selected : this.hasAttribute('selected');
}, function (v) { this._selected = !!v; });
accessor(ElementProto, 'value', function () {
    switch (this.nodeName) {
        case 'SELECT':
            var o = options(this), i = this.selectedIndex;
            return i < 0 ? '' : o[i].value;
        case 'OPTION':
            var v = this.getAttribute('value');
            return v === null ? textOf(this).replace(/\s+/g, ' ').replace(/^ | $/g, '') : v;
        case 'TEXTAREA':
            return this._value !== undefined ? this._value : textOf(this);
        default:
            if (this._value !== undefined) return this._value;
            var a = this.getAttribute('value');
            if (a === null) return this.nodeName === 'INPUT' && (this.type === 'checkbox' || this.type === 'radio') ? 'on' : '';
            return a;
    }
}, function (v) {
    v = v === null || v === undefined ? '' : String(v);
    if (this.nodeName === 'SELECT') {
        var o = options(this);
        for (var i = 0; i < o.length; i++) o[i]._selected = o[i].value === v;
    } else if (this.nodeName === 'OPTION') {
        this.setAttribute('value', v);
    } else {
        this._value = v;
    }
});
accessor(ElementProto, 'form', function () {
    for (var n = this.parentNode; n; n = n.parentNode) if (n.nodeName === 'FORM') return n;
    return null;
});
accessor(ElementProto, 'elements', function () {
    var out = [];
    collect(this, function (e) { return isControl(e); }, out);
    return out;
});
accessor(ElementProto, 'children', function () {
    var out = [];
    for (var i = 0; i < this.childNodes.length; i++) if (this.childNodes[i].nodeType === 1) out.push(this.childNodes[i]);
    return out;
});
accessor(ElementProto, 'innerHTML', function () { return serializeChildren(this); },
         function (html) {
             var tree = N.parseFragment(html === null || html === undefined ? '' : String(html), this.nodeName.toLowerCase());
             while (this.childNodes.length) detach(this.childNodes[0]);
             for (var i = 0; i < tree.length; i++) this.appendChild(build(tree[i]));
         });
accessor(ElementProto, 'outerHTML', function () { return serialize(this, null); });
accessor(ElementProto, 'innerText', function () { return textOf(this); }, function (v) { setText(this, v); });
function collect(root, pred, out) {
    for (var i = 0; i < root.childNodes.length; i++) {
        var c = root.childNodes[i];
        if (c.nodeType !== 1) continue;
        if (pred(c)) out.push(c);
        collect(c, pred, out);
    }
    return out;
}
function byTag(root, name) {
    name = String(name).toUpperCase();
    return collect(root, function (e) { return name === '*' || e.nodeName === name; }, []);
}
ElementProto.getElementsByTagName = function (name) { return byTag(this, name); };
ElementProto.getElementsByClassName = function (names) { return byClass(this, names); };
function byClass(root, names) {
    var want = String(names).split(/\s+/).filter(function (s) { return s; });
    return collect(root, function (e) {
        var have = ' ' + e.className.split(/\s+/).join(' ') + ' ';
        for (var i = 0; i < want.length; i++) if (have.indexOf(' ' + want[i] + ' ') < 0) return false;
        return want.length > 0;
    }, []);
}
ElementProto.focus = function () { if (doc) doc.activeElement = this; };
ElementProto.blur = function () { if (doc && doc.activeElement === this) doc.activeElement = doc.body; };
ElementProto.submit = function () { if (this.nodeName === 'FORM') submitForm(this, null, false); };
ElementProto.click = function () {
    if (this.disabled && isControl(this)) return;
    if (this.nodeName === 'INPUT' && this.type === 'checkbox') this.checked = !this.checked;
    if (this.nodeName === 'INPUT' && this.type === 'radio') this.checked = true;
    var ok = this.dispatchEvent(new Event('click', { bubbles: true, cancelable: true }));
    if (!ok) return;
    var link = null;
    for (var n = this; n && n.nodeType === 1; n = n.parentNode) if (n.nodeName === 'A' && n.hasAttribute('href')) { link = n; break; }
    if (link) { navigateMain(link.href, 0); return; }
    if (isSubmitter(this) && this.form) submitForm(this.form, this, true);
};
function isControl(e) {
    return e.nodeName === 'INPUT' || e.nodeName === 'SELECT' || e.nodeName === 'TEXTAREA' || e.nodeName === 'BUTTON';
}
function isSubmitter(e) {
    return (e.nodeName === 'BUTTON' && e.type === 'submit') ||
           (e.nodeName === 'INPUT' && (e.type === 'submit' || e.type === 'image'));
}

// ---- Forms
function formEncode(s) {
    return encodeURIComponent(String(s).replace(/\r?\n/g, '\r\n')).replace(/%20/g, '+')
        .replace(/[!'()~]/g, function (c) { return '%' + c.charCodeAt(0).toString(16).toUpperCase(); });
}
function submitForm(form, submitter, fireEvent) {
    if (fireEvent && !form.dispatchEvent(new Event('submit', { bubbles: true, cancelable: true }))) return;
    var pairs = [];
    var controls = form.elements;
    for (var i = 0; i < controls.length; i++) {
        var c = controls[i];
        if (!c.name || c.disabled) continue;
        if (c.nodeName === 'BUTTON' || (c.nodeName === 'INPUT' && /^(submit|button|reset|image)$/.test(c.type))) {
            if (c === submitter && c.type !== 'image') pairs.push([c.name, c.value]);
            continue;
        }
        if (c.nodeName === 'INPUT' && (c.type === 'checkbox' || c.type === 'radio') && !c.checked) continue;
        if (c.nodeName === 'INPUT' && c.type === 'file') continue;
        if (c.nodeName === 'SELECT') {
            var o = options(c);
            for (var k = 0; k < o.length; k++) if (o[k].selected || (k === c.selectedIndex)) { pairs.push([c.name, o[k].value]); break; }
            continue;
        }
        pairs.push([c.name, c.value]);
    }
    var body = pairs.map(function (p) { return formEncode(p[0]) + '=' + formEncode(p[1]); }).join('&');
    var action = form.action;
    if (form.method === 'post') {
        N.navigate(action, 1, true, 'POST', body, 'application/x-www-form-urlencoded');
    } else {
        action = action.replace(/#.*$/, '').replace(/\?.*$/, '');
        N.navigate(action + '?' + body, 1, true);
    }
}

// ---- Frames and navigation
function frameNavigate(frame) {
    var src = frame.getAttribute('src');
    if (src === null || src === '') return;
    N.navigate(N.resolve(doc.URL, src), 5, false);
}
function navigateMain(url, type) {
    url = String(url);
    if (/^javascript:/i.test(url)) {
        var code;
        try { code = decodeURIComponent(url.substring(11)); } catch (e) { code = url.substring(11); }
        try { (0, eval)(code); } catch (e) { report(e); }
        return;
    }
    N.navigate(N.resolve(doc.URL, url), type === undefined ? 5 : type, true);
}

// ---- Serialising
var voidTags = /^(AREA|BASE|BR|COL|EMBED|HR|IMG|INPUT|LINK|META|PARAM|SOURCE|TRACK|WBR|KEYGEN|BASEFONT|BGSOUND|FRAME)$/;
var rawTags = /^(SCRIPT|STYLE|XMP|IFRAME|NOEMBED|NOFRAMES|PLAINTEXT)$/;
function escapeText(s) { return s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;'); }
function escapeAttr(s) { return s.replace(/&/g, '&amp;').replace(/"/g, '&quot;'); }
function serialize(n, parent) {
    if (n.nodeType === 3) return parent && rawTags.test(parent.nodeName) ? n.data : escapeText(n.data);
    if (n.nodeType === 8) return '<!--' + n.data + '-->';
    if (n.nodeType !== 1) return serializeChildren(n);
    var tag = n.nodeName.toLowerCase();
    var s = '<' + tag;
    for (var i = 0; i < n._attrs.length; i++) s += ' ' + n._attrs[i][0] + '="' + escapeAttr(n._attrs[i][1]) + '"';
    s += '>';
    if (voidTags.test(n.nodeName)) return s;
    return s + serializeChildren(n) + '</' + tag + '>';
}
function serializeChildren(n) {
    var s = '';
    for (var i = 0; i < n.childNodes.length; i++) s += serialize(n.childNodes[i], n);
    return s;
}

// ---- Building from the parser's arrays: [1, tag, [name, value, ...], [children]], [3, text], [8, text]
function build(a) {
    if (a[0] === 3) return doc.createTextNode(a[1]);
    if (a[0] === 8) return doc.createComment(a[1]);
    var e = makeElement(a[1]);
    var attrs = a[2];
    for (var i = 0; i + 1 < attrs.length; i += 2) {
        if (attrIndex(e, attrs[i]) >= 0) continue;
        e._attrs.push([attrs[i], attrs[i + 1]]);
        if (attrs[i].substring(0, 2) === 'on' && attrs[i].length > 2) e[attrs[i]] = compileHandler(attrs[i + 1]);
        else if (attrs[i] === 'style') e._style = parseStyle(attrs[i + 1]);
    }
    var kids = a[3];
    for (var k = 0; k < kids.length; k++) {
        var c = build(kids[k]);
        e.childNodes.push(c);
        c.parentNode = e;
    }
    return e;
}

// ---- Document
var DocumentProto = Object.create(NodeProto);
function child(parent, name) {
    if (!parent) return null;
    for (var i = 0; i < parent.childNodes.length; i++) if (parent.childNodes[i].nodeName === name) return parent.childNodes[i];
    return null;
}
accessor(DocumentProto, 'documentElement', function () { return child(this, 'HTML'); });
accessor(DocumentProto, 'head', function () { return child(this.documentElement, 'HEAD'); });
accessor(DocumentProto, 'body', function () { return child(this.documentElement, 'BODY'); });
accessor(DocumentProto, 'title', function () {
    var t = byTag(this, 'title')[0];
    return t ? textOf(t).replace(/[\t\n\f\r ]+/g, ' ').replace(/^ | $/g, '') : '';
}, function (v) {
    var t = byTag(this, 'title')[0];
    if (!t) {
        var head = this.head;
        if (!head) return;
        t = head.appendChild(this.createElement('title'));
    }
    setText(t, v);
});
accessor(DocumentProto, 'cookie', function () { return N.cookie(); }, function (v) { N.setCookie(String(v)); });
accessor(DocumentProto, 'location', function () { return location; }, function (v) { navigateMain(v); });
accessor(DocumentProto, 'URL', function () { return this._url; });
accessor(DocumentProto, 'documentURI', function () { return this._url; });
accessor(DocumentProto, 'domain', function () { return N.urlParts(this._url).hostname; });
accessor(DocumentProto, 'forms', function () { return byTag(this, 'form'); });
DocumentProto.getElementById = function (id) {
    id = String(id);
    var found = null;
    (function walk(n) {
        for (var i = 0; i < n.childNodes.length && !found; i++) {
            var c = n.childNodes[i];
            if (c.nodeType !== 1) continue;
            if (c.getAttribute('id') === id) { found = c; return; }
            walk(c);
        }
    })(this);
    return found;
};
DocumentProto.getElementsByTagName = function (name) { return byTag(this, name); };
DocumentProto.getElementsByClassName = function (names) { return byClass(this, names); };
DocumentProto.getElementsByName = function (name) {
    name = String(name);
    return collect(this, function (e) { return e.getAttribute('name') === name; }, []);
};
DocumentProto.createElement = function (tag) { return makeElement(tag); };
DocumentProto.createTextNode = function (text) {
    var t = makeNode(CharProto, 3, '#text');
    t.data = String(text);
    return t;
};
DocumentProto.createComment = function (text) {
    var t = makeNode(CharProto, 8, '#comment');
    t.data = String(text);
    return t;
};
DocumentProto.createDocumentFragment = function () { return makeNode(NodeProto, 11, '#document-fragment'); };
DocumentProto.createEvent = function () { return new Event(''); };
Event.prototype.initEvent = function (type, bubbles, cancelable) {
    this.type = String(type); this.bubbles = !!bubbles; this.cancelable = !!cancelable;
};

// ---- Location and history
var location = {};
function part(name) { accessor(location, name, function () { return N.urlParts(doc._url)[name]; }); }
['protocol', 'host', 'hostname', 'port', 'pathname', 'search', 'hash', 'origin'].forEach(part);
accessor(location, 'href', function () { return doc._url; }, function (v) { navigateMain(v); });
location.assign = function (url) { navigateMain(url); };
location.replace = function (url) { navigateMain(url); };
location.reload = function () { N.navigate(doc._url, 3, true); };
location.toString = function () { return doc._url; };
var history = {
    back: function () { N.historyGo(-1); },
    forward: function () { N.historyGo(1); },
    go: function (n) { N.historyGo(Number(n) || 0); }
};

// ---- Timers
function setTimer(fn, ms, args, repeats) {
    var id = nextTimer++;
    if (typeof fn !== 'function') {
        var code = String(fn);
        fn = function () { (0, eval)(code); };
    }
    ms = Number(ms);
    if (!(ms >= 0)) ms = 0;
    if (repeats && ms < 4) ms = 4;
    timers[id] = { fn: fn, args: args, repeats: repeats };
    N.setTimer(id, ms, repeats);
    return id;
}
function clearTimer(id) {
    if (timers[id]) { delete timers[id]; N.clearTimer(id); }
}

// ---- Date on the dispatch clock
var NativeDate = Date;
function PageDate(a, b, c, d, e, f, g) {
    if (!(this instanceof PageDate)) return new NativeDate(N.now()).toString();
    switch (arguments.length) {
        case 0: return new NativeDate(N.now());
        case 1: return new NativeDate(a);
        case 2: return new NativeDate(a, b);
        case 3: return new NativeDate(a, b, c);
        case 4: return new NativeDate(a, b, c, d);
        case 5: return new NativeDate(a, b, c, d, e);
        case 6: return new NativeDate(a, b, c, d, e, f);
        default: return new NativeDate(a, b, c, d, e, f, g);
    }
}
PageDate.prototype = NativeDate.prototype;
PageDate.now = function () { return N.now(); };
PageDate.parse = NativeDate.parse;
PageDate.UTC = NativeDate.UTC;
Object.defineProperty(NativeDate.prototype, 'constructor', { value: PageDate, writable: true, configurable: true });

// ---- The window
function logger(level) {
    return function () {
        var parts = [];
        for (var i = 0; i < arguments.length; i++) {
            var a = arguments[i];
            try { parts.push(typeof a === 'object' && a !== null && !(a instanceof Error) ? JSON.stringify(a) : String(a)); }
            catch (e) { parts.push(String(a)); }
        }
        N.log(level, parts.join(' '));
    };
}
G.window = G;
G.self = G;
G.Date = PageDate;
G.Event = Event;
for (var w in targetMethods) G[w] = targetMethods[w];
G.onload = null;
G.history = history;
G.console = { log: logger(1), info: logger(1), debug: logger(0), warn: logger(2), error: logger(3) };
G.setTimeout = function (fn, ms) { return setTimer(fn, ms, Array.prototype.slice.call(arguments, 2), false); };
G.setInterval = function (fn, ms) { return setTimer(fn, ms, Array.prototype.slice.call(arguments, 2), true); };
G.clearTimeout = clearTimer;
G.clearInterval = clearTimer;
Object.defineProperty(G, 'location', { get: function () { return location; }, set: function (v) { navigateMain(v); },
                                       configurable: false, enumerable: true });

// ---- What the page shows, for the UI driver
function hiddenElement(e) {
    if (e.hasAttribute('hidden')) return true;
    if (e._style && (e._style.display === 'none' || e._style.visibility === 'hidden')) return true;
    return /^(SCRIPT|STYLE|HEAD|TEMPLATE|NOSCRIPT|TITLE|META|LINK)$/.test(e.nodeName) ||
           (e.nodeName === 'INPUT' && e.type === 'hidden');
}
function collapse(s) { return s.replace(/[\t\n\f\r ]+/g, ' ').replace(/^ | $/g, ''); }
function describe() {
    H = {};
    var next = 1;
    var out = [];
    function handle(e) { var h = next++; H[h] = e; return h; }
    function item(e, kind, text) {
        out.push({ handle: handle(e), kind: kind, tag: e.nodeName.toLowerCase(), id: e.getAttribute('id') || '',
                   name: e.getAttribute('name') || '', type: e.nodeName === 'INPUT' || e.nodeName === 'BUTTON' ? e.type : '',
                   text: text, value: kind === 'field' ? e.value : '', placeholder: e.getAttribute('placeholder') || '',
                   href: kind === 'link' ? e.href : '', checked: !!e.checked, disabled: e.hasAttribute('disabled') });
    }
    function walk(e) {
        if (hiddenElement(e)) return;
        var tag = e.nodeName;
        if (tag === 'A' && e.hasAttribute('href')) { item(e, 'link', collapse(textOf(e))); return; }
        if (tag === 'BUTTON') { item(e, 'button', collapse(textOf(e))); return; }
        if (tag === 'INPUT' && /^(submit|button|reset|image)$/.test(e.type)) {
            item(e, 'button', e.hasAttribute('value') ? e.getAttribute('value') : (e.type === 'reset' ? 'Reset' : 'Submit'));
            return;
        }
        if (tag === 'INPUT' || tag === 'TEXTAREA' || tag === 'SELECT') { item(e, 'field', ''); return; }
        for (var i = 0; i < e.childNodes.length; i++) {
            var c = e.childNodes[i];
            if (c.nodeType === 1) walk(c);
            else if (c.nodeType === 3) {
                var t = collapse(c.data);
                if (t) item(e, 'text', t);
            }
        }
    }
    var root = doc.body || doc.documentElement;
    if (root) walk(root);
    return JSON.stringify({ title: doc.title, url: doc._url, elements: out });
}

return {
    start: function (url, tree) {
        doc = makeNode(DocumentProto, 9, '#document');
        doc._url = String(url);
        doc.readyState = 'loading';
        doc.activeElement = null;
        for (var i = 0; i < tree.length; i++) {
            var c = build(tree[i]);
            doc.childNodes.push(c);
            c.parentNode = doc;
        }
        G.document = doc;
        var body = doc.body;
        doc.activeElement = body;
        if (body && body.onload) { G.onload = body.onload; body.onload = null; }
        var frames = byTag(doc, 'iframe');
        for (var f = 0; f < frames.length; f++) frameNavigate(frames[f]);
    },
    loaded: function () {
        doc.readyState = 'interactive';
        doc.dispatchEvent(new Event('DOMContentLoaded', { bubbles: true }));
        doc.readyState = 'complete';
        invoke(G, new Event('load'));
    },
    fireTimer: function (id) {
        var t = timers[id];
        if (!t) return;
        if (!t.repeats) delete timers[id];
        guarded(t.fn, G, t.args);
    },
    title: function () { return doc.title; },
    bodyHTML: function () { return doc.body ? serializeChildren(doc.body) : ''; },
    describe: describe,
    click: function (h) {
        var e = H[h];
        if (!e || !isConnected(e)) return false;
        e.click();
        return true;
    },
    type: function (h, text) {
        var e = H[h];
        if (!e || !isConnected(e) || e.disabled || e.hasAttribute('readonly')) return false;
        if (!(e.nodeName === 'INPUT' || e.nodeName === 'TEXTAREA')) return false;
        e.focus();
        text = String(text);
        for (var i = 0; i < text.length; i++) {
            e.value = e.value + text.charAt(i);
            e.dispatchEvent(new Event('input', { bubbles: true }));
        }
        e.dispatchEvent(new Event('change', { bubbles: true }));
        return true;
    }
};
})
)JS";

}  // namespace px::ui::detail
