#pragma once
#include "domain/pessoas/CentroCusto.h"
#include "payables/pagar/ConsultaRelPagar.h"
#include "receivables/relatorios/PaginaRelContas.h"

#include <functional>
#include <optional>

class QPushButton;

// The print page "Imprime Dad&os" of the payables screen: the payables' print choices, filters
// and options over the accounts base form's page, the filter lists, the cost-centre choice and
// "&Imprimir" (the payables report, its spreadsheet export, or the settled-by-bank-account report).
class TPaginaRelPagar : public TPaginaRelContas {
    Q_OBJECT
public:
    // `centros`: the screen's last choice of cost centres (none: every one), kept by the screen;
    // `cartaoAtivo`: the card option of the installation (campo_5 other than "N").
    TPaginaRelPagar(TFrmMdContas* tela, std::optional<QList<TCentroCusto>>* centros, bool cartaoAtivo);

    // The page's choices as the report query takes them.
    zv::pagar::FiltroRelPagar filtro() const;

    // Where the export is written (a new file in the temporary folder); tests replace it.
    static std::function<QString()>& arquivoExportacao();

    QPushButton* btnCentroCusto; // "Selecionar Centros de Custos"

private:
    void imprime() override;
    void RgFiltroClick(int indice) override;
    void RgTipoClick(int indice) override;
    void EdtNomeExit() override;
    void btnCentroCustoClick();

    std::optional<QList<TCentroCusto>>* m_centros;
};
