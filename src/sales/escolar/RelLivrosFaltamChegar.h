#pragma once
#include "frame/forms/MdRel.h"
#include "sales/escolar/ConsultasLivros.h"

// "Livros solicitados nos Pedidos de Compras pagas": per school-book pre-sale its books asked and
// arrived, and per book the purchase orders that asked for it.
class TFrmRelLivrosFaltamChegar : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelLivrosFaltamChegar(QWidget* parent = nullptr);

    // The title for the books filter.
    static QString titulo(zv::vendas::escolar::FiltroLivros filtro);
    // Reads the rows and lays the bands out for the choices; false when there is no row.
    bool prepara(const zv::vendas::escolar::FiltrosEscolares& filtros, bool exibirLivros);
    // Pre-sale groups printed by the last layout.
    int listados() const { return m_listados; }

    zv::rel::Elemento* QrlPeriodo;
    zv::rel::Banda* QRGroup1;
    zv::rel::Elemento *QrlSolicitou, *QrlChegou;
    zv::rel::Banda* QRBand1;
    zv::rel::Banda* QRSubDetail1;
    zv::rel::Banda* QRBand2;
    zv::rel::Elemento* QrlListados;

private:
    int m_listados = 0;
    QList<zv::rel::Elemento*> m_segundaLinha;
};
