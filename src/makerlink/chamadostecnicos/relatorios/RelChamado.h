#pragma once
#include "frame/forms/MdRel.h"
#include "makerlink/chamadostecnicos/relatorios/FiltrosChamado.h"

class QSqlDatabase;

// The reports of the plain service-call register. Each reads its rows from `db` when built;
// QRMdRel then lays out or previews them.

// "Impressâo de Chamado": the sheet the technician takes to the customer, one page per row, on
// custom paper 213 mm wide with 10 mm margins, 149,5 mm long (half page) or 235,8 mm (full page).
class TFrmRelChamado : public TFrmMdRel {
    Q_OBJECT
public:
    TFrmRelChamado(const QSqlDatabase& db, const zv::chamadostecnicos::FiltroFichaChamado& filtro, QWidget* parent = nullptr);

    int tipoImpressao; // 40 half page, 80 full page

protected:
    void QRMdRelBeforePrint() override;

private:
    zv::rel::Elemento* m_empresa = nullptr;
    zv::rel::Elemento* m_endereco = nullptr;
};

// "Relatório de Chamdos": the calls of a period by the print page's option, one line per call
// with its solution under it.
class TFrmRelConsChamado : public TFrmMdRel {
    Q_OBJECT
public:
    TFrmRelConsChamado(const QSqlDatabase& db, const zv::chamadostecnicos::FiltroRelChamados& filtro, QWidget* parent = nullptr);
};

// "Relatório de clientes não visitados": active customers of the ticked types without a call in
// the period, with their latest call. Letter paper.
class TFrmRelChamadoN : public TFrmMdRel {
    Q_OBJECT
public:
    TFrmRelChamadoN(const QSqlDatabase& db, const zv::chamadostecnicos::FiltroNaoVisitados& filtro, QWidget* parent = nullptr);
};
