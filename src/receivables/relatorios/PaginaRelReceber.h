#pragma once
#include "receivables/relatorios/PaginaRelContas.h"

#include <functional>

// The print page "Imprime Dad&os" of the receivables screen: the receivables' print choices,
// filters and options over the accounts base form's page, the filter lists, and "&Imprimir" (the
// receivables report, its spreadsheet export, or the settled-by-bank-account report).
class TPaginaRelReceber : public TPaginaRelContas {
    Q_OBJECT
public:
    // `cartaoAtivo`: the card option of the installation (campo_5 other than "N").
    TPaginaRelReceber(TFrmMdContas* tela, bool cartaoAtivo);

    // The page's choices as the report query takes them.
    zv::receber::FiltroRelReceber filtro() const;

    // Where the export is written (a new file in the temporary folder); tests replace it.
    static std::function<QString()>& arquivoExportacao();

    TGrupoOpcoes* RadioGroup3; // "Observação" / "Número do boleto"
    QCheckBox* CheckBox1;      // "&Listar somente os créditos do cliente"

private:
    void imprime() override;
    void RgFiltroClick(int indice) override;
    void RgTipoClick(int indice) override;
    void EdtNomeExit() override;
};
