"""The base of every display server the harness starts."""

import atexit
import shutil

from .processes import entered


class Session:
    """A display server and what runs with it: its TOOLS must be installed;
    _start() brings it up, and __exit__() tears down whatever is up, also
    after a failed start. MissingTools is what a lack of TOOLS raises."""

    TOOLS = ()
    MissingTools = RuntimeError

    def __enter__(self):
        missing = [t for t in self.TOOLS if shutil.which(t) is None]
        if missing:
            raise self.MissingTools("missing tools: %s (scripts/install-deps installs them)"
                                    % ", ".join(missing))
        # Also on an interrupted run: the servers die with us, their files too.
        atexit.register(self.__exit__, None, None, None)
        return entered(self, self._start)

    def _start(self):
        raise NotImplementedError

    def __exit__(self, *exc):
        raise NotImplementedError
