#pragma once
#include "domain/pessoas/DaoCentroCusto.h"
#include "people/parametros/CadastroParametro.h"
#include "platform/ui/FiltroTeclado.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// Cost centres (table TpLancto): the kind ("C" credit, "D" debit) and the group of every launch's
// centre. A built-in centre (dsExcluir "N") keeps its description, kind and state: only its group
// and its memo change, and it is never deleted.
class TFrmCdCustos : public TFrmCdParametro {
    Q_OBJECT
public:
    explicit TFrmCdCustos(QWidget* parent = nullptr);

    // List page: the filters.
    TGrupoOpcoes* RgTipo;      // "Todos", "Crédito", "Débito"
    TGrupoOpcoes* RadioGroup2; // order: "Descrição", "Código"
    TGrupoOpcoes* RGAtvInatv;  // "Todos", "Ativos", "Inativos"
    // Data page.
    QLineEdit* EdtCodigo;
    QLineEdit* EdtDescricao;
    QLineEdit* EdtCdCusto;
    QComboBox* CbGrupoCusto;
    TGrupoOpcoes* RgCredDeb;   // "Crédito", "Débito"
    QCheckBox* chkAtivo;
    QPlainTextEdit* Memo1;

    // The list of centres for the filters: kind (0 all, 1 credit, 2 debit), state (0 all,
    // 1 active, 2 inactive), order (0 description, 1 code) and the start of the description.
    static void montaLista(zv::db::Consulta& consulta, int tipo, int situacao, int ordem, const QString& texto);

    // Each activation: the list page with the kind filter focused.
    void FormActivate() override;
    void BtnMdAlterarClick() override;
    // The list as it is filtered, previewed (no permission asked).
    void BtnMdImprimirClick() override;
    void Help1Click() override;
    void TBSheetMdCadastroConsultaEnter() override;
    void PgCtrolMdCadastroChange() override;
    // Inactive centres are written in red.
    void DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice) override;

protected:
    void FormCreate() override;
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    void NovoRegistro() override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void montaFiltros();
    void montaDados();
    // The current row is a built-in centre (anything but "S" in dsExcluir).
    bool protegido() const;
    // The group list of the data page (description, code).
    void preencheGruposCusto(const QList<QPair<QString, int>>& grupos);

    // Enter stays in the memo (a new line) while it has the focus.
    std::unique_ptr<zv::SemEnterParaTab> m_enterNoMemo;
    // The centre as the page holds it, and as it showed it when the record was shown.
    TCentroCustoEditado centroDaTela() const;
    TCentroCustoEditado m_carregado;
};
