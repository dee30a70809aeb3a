// The page side of the native bridge: commands wait in a queue until the native side fetches
// them (it is told with a "kiru://ready" navigation); replies arrive through callbackSuccess and
// callbackError with the command's callback id.
(function () {
    var queue = [];
    var handlers = {};
    var nextId = 1;
    window.kiru_bridge = {
        invoke: function (command, params, onSuccess, onError) {
            var id = nextId++;
            handlers[id] = { success: onSuccess, error: onError };
            queue.push(command + '/' + JSON.stringify(params || {}) + '/' + id);
            window.location.href = 'kiru://ready';
            return id;
        },
        fetchNativeCommands: function () {
            var out = JSON.stringify(queue);
            queue = [];
            return out;
        },
        callbackSuccess: function (id, result) {
            var h = handlers[id];
            delete handlers[id];
            if (h && h.success) h.success(result);
        },
        callbackError: function (id, result) {
            var h = handlers[id];
            delete handlers[id];
            if (h && h.error) h.error(result);
        }
    };
})();
