#pragma once
// Every record the kernel exchanges with the shell and the core, in one include.
#include "PluginKernel/audioblockinfo.h"
#include "PluginKernel/channelformat.h"
#include "PluginKernel/hostmessage.h"
#include "PluginKernel/kernelarguments.h"
#include "PluginKernel/midieventrecord.h"
#include "PluginKernel/parameterattribute.h"
#include "PluginKernel/plugindescription.h"
#include "PluginKernel/presetinfo.h"
