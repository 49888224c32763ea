#pragma once
#include "frame/forms/MdRel.h"

#include <QDate>

// "Lista das Reformulações do financeiro": the renegotiations of letters dated in a period, by
// person and launch; each launch is marked "Documento Reformulado" (an instalment renegotiated
// under a letter) or "Documento resultado da reformulação" (the document a letter created).
class TFrmRelListaReformulacao : public TFrmMdRel {
    Q_OBJECT
public:
    TFrmRelListaReformulacao(const QDate& dtini, const QDate& dtfin, QWidget* parent = nullptr);
};
