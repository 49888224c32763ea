#pragma once
#include "frame/forms/MdRel.h"
#include "makerlink/chamadostecnicos/relatorios/FiltrosChamado.h"

class QSqlDatabase;

// The reports of the service-call register with e-mail. Each reads its rows from `db` when
// built; QRMdRel then lays out or previews them.

// "Impressâo de Chamado": the call sheet with the customer's first telephone, one page per row.
class TFrmRelChamadoBramvista : public TFrmMdRel {
    Q_OBJECT
public:
    TFrmRelChamadoBramvista(const QSqlDatabase& db, int cdChamado, QWidget* parent = nullptr);

protected:
    void QRMdRelBeforePrint() override;

private:
    zv::rel::Elemento* m_empresa = nullptr;
    zv::rel::Elemento* m_endereco = nullptr;
};

// "Relatório de Chamdos": the calls of the print page's period by customer, technician or both,
// with their solution and requested service.
class TFrmRelConsChamadoBramvista : public TFrmMdRel {
    Q_OBJECT
public:
    TFrmRelConsChamadoBramvista(const QSqlDatabase& db, const zv::chamadostecnicos::FiltroListagemEmail& filtro,
                                QWidget* parent = nullptr);
};

// "Listagem dos chamados": the list page's calls with their times, kind and customer class.
class TFrmrelListaChamadoBramvista : public TFrmMdRel {
    Q_OBJECT
public:
    TFrmrelListaChamadoBramvista(const QSqlDatabase& db, const zv::chamadostecnicos::FiltroListaChamados& filtro,
                                 QWidget* parent = nullptr);
};
