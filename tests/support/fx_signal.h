// A fixture signal whose parameters have chosen sorts, each parameter in a
// 16-byte slot after the record header.
#pragma once
#include <memory>
#include <vector>

#include "kernel/idnode.h"
#include "kernel/signal.h"

struct FxSignal {
    xSignalIdNode node{};
    std::vector<std::unique_ptr<xVarIdNode>> params;

    FxSignal(const char *name, const std::vector<xSortIdNode *> &sorts)
    {
        node.kind = xSignalEC;
        node.name = name;
        int32_t offset = xSignalHeaderSize;
        IdNode **link = &node.first;
        for (xSortIdNode *sort : sorts) {
            auto p = std::make_unique<xVarIdNode>();
            p->kind = xSignalParEC;
            p->parent = &node;
            p->name = "p";
            p->typeNode = sort;
            p->typeInfo = sort->typeInfo;
            p->offset = offset;
            offset += 16;
            *link = p.get();
            link = &p->suc;
            params.push_back(std::move(p));
        }
        node.varSize = offset;
    }
};
