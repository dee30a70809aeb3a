// The account pages' own script: the views of one page (Pass.switchView, "back" returns to the
// view before) and what the page tells the native side through Pass.client.
(function () {
    var whiteList = [];
    var shown = [];
    function views() {
        return document.getElementsByClassName('pass-view');
    }
    function show(name) {
        var all = views();
        var found = false;
        for (var i = 0; i < all.length; i++) {
            var on = all[i].id === 'view-' + name;
            if (on) found = true;
            all[i].setAttribute('style', on ? '' : 'display: none');
        }
        return found;
    }
    window.Pass = {
        switchView: function (name) {
            if (name === 'back') {
                if (shown.length > 1) {
                    shown.pop();
                    show(shown[shown.length - 1]);
                }
                return;
            }
            if (show(name)) shown.push(name);
        },
        currentView: function () {
            return shown.length ? shown[shown.length - 1] : '';
        },
        client: {
            getNavWhiteList: function () {
                return JSON.stringify(whiteList);
            },
            setNavWhiteList: function (list) {
                whiteList = list || [];
            }
        }
    };
    document.addEventListener('DOMContentLoaded', function () {
        var first = views().length ? views()[0].id.replace(/^view-/, '') : '';
        var wanted = (window.location.hash || '').replace(/^#/, '');
        if (!wanted || !show(wanted)) wanted = first;
        if (wanted) Pass.switchView(wanted);
    });
})();
