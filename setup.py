"""Builds the package's module with the project's CMake, for `pip install .`.

pip reaches this through pyproject.toml's setuptools backend. No source file is
named here: CMake's lists are the only ones. The module is the CMake target
tarsevo_python, configured without the window, the tests and the benchmarks,
for the Python that runs this; it is built in build-python/ (kept, so a second
install builds only what changed), or in the configured CMake build folder that
the environment variable TARSEVO_BUILD_DIR names (one with TARSEVO_PYTHON ON for
the same Python, such as build/ of the release preset).
CMAKE_BUILD_PARALLEL_LEVEL sets the jobs (default: one per processor).
"""

import os
import pathlib
import re
import shutil
import subprocess
import sys
import sysconfig

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = pathlib.Path(__file__).resolve().parent


def project_version():
    """The version of the top CMakeLists.txt's project()."""
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r"project\(Tarsevo VERSION ([0-9.]+)", text).group(1)


class CMakeBuild(build_ext):
    """Builds the module through CMake and puts it where setuptools expects it."""

    def build_extension(self, ext):
        given = os.environ.get("TARSEVO_BUILD_DIR")
        if given:
            build = pathlib.Path(given).resolve()
        else:
            build = pathlib.Path(self.build_temp).resolve() / "cmake"
            self.configure(build)
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or str(os.cpu_count() or 1)
        subprocess.run(["cmake", "--build", str(build), "--target", "tarsevo_python", "--parallel", jobs], check=True)
        module = build / "python" / "tarsevo" / ("_tarsevo" + sysconfig.get_config_var("EXT_SUFFIX"))
        if not module.exists():
            sys.exit(f"{build} made no module for this Python ({module.name}): configure it with "
                     f"-DTARSEVO_PYTHON=ON -DPython_EXECUTABLE={sys.executable}")
        target = pathlib.Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(module, target)

    @staticmethod
    def configure(build):
        options = [
            "-DCMAKE_BUILD_TYPE=Release",
            "-DTARSEVO_PYTHON=ON",
            "-DTARSEVO_GUI=OFF",
            "-DTARSEVO_TESTS=OFF",
            "-DTARSEVO_BENCH=OFF",
            f"-DPython_EXECUTABLE={sys.executable}",
        ]
        try:
            import pybind11  # Debian's python3-pybind11, or the one of an isolated build
            options.append(f"-Dpybind11_DIR={pybind11.get_cmake_dir()}")
        except ImportError:
            pass  # CMake looks for pybind11-dev's configuration itself
        subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build), *options], check=True)


setup(
    version=project_version(),
    ext_modules=[Extension("tarsevo._tarsevo", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    options={"build": {"build_base": "build-python"}},
)
