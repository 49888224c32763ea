#pragma once
#include "people/telemarketing/ConsultaTelemarketing.h"
#include "frame/forms/MdRel.h"
#include "frame/store/ConsultaPreparada.h"

#include <QDate>

// The telemarketing agenda's print: the contacts the screen's list shows, with the same filters;
// one line per contact (code, name, day to call, day called) and the dialogue below it, and the
// count of contacts. The title says which contacts and the period.
class TFrmRelTelemarketing : public TFrmMdRel {
    Q_OBJECT
public:
    TFrmRelTelemarketing(const ConsultaPreparada& lista, zv::cadastros::SituacaoLigacao situacao, const QDate& inicio,
                         const QDate& fim, QWidget* parent = nullptr);

    // "Todas as ligações agendadas de ", "Ligações realizadas de " or "Ligações a realizar de " and the period.
    static QString titulo(zv::cadastros::SituacaoLigacao situacao, const QDate& inicio, const QDate& fim);
};
