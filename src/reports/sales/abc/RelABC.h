#pragma once
#include "frame/forms/MdRel.h"
#include "platform/core/Currency.h"

// The printed ABC curve of sales by product: one line per product in the colour of its class,
// with its share, running value and running share; the period's totals in the summary.
class TFrmRelABC : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelABC(QWidget* parent = nullptr);

    // The lines (with the running columns of dadosDaCurva) and the totals of sales and returns.
    void defineCurva(const zv::rel::Dados& linhas, zv::Currency total, double qtd, zv::Currency devolvido, double qtdDevolvida);

    zv::rel::Elemento* QrlFiltro;
    zv::rel::Elemento* QrlTotal;
    zv::rel::Banda* QRBand1;
    zv::rel::Banda* QRBand2;
};

// Shared by the curves' report forms: the detail band's cells in the colour of the row's
// "Classe" (all but the named ones), and the summary band of sales, returns and difference whose
// values defineResumoAbc writes.
struct TituloColuna {
    double x, w;
    const char* cima;
    const char* baixo;
    const char* nome;
    bool direita;
};
// Two-line column titles at `y` of a header band.
void titulosColunas(zv::rel::Banda& b, double y, std::initializer_list<TituloColuna> colunas, double fonte = 6);
void pintaPelaClasse(zv::rel::Banda& detalhe, const QStringList& excecoes = {});
zv::rel::Banda& resumoAbc(zv::rel::Relatorio& r, double largura);
void defineResumoAbc(zv::rel::Relatorio& r, zv::Currency vendido, double qtd, zv::Currency devolvido, double qtdDevolvida);
