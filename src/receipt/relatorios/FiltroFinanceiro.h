#pragma once
#include "frame/forms/TelaFiltros.h"

#include <QDateEdit>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TGrupoOpcoes;
class TListaCodigos;
struct RecusaImpressao;

// The filter screen of the launch reports with their financial part (goods entries, sales): every
// launch or one supplier's, a period of issue, a launch number and the taxes box, followed by the
// rows each report adds. The supplier list is filled when "Por Fornecedor" is chosen; printing
// by supplier without one (nothing, or a name of no listed supplier) is refused ("Selecione a pessoa!").
class TFrmFiltroFinanceiro : public TTelaFiltros {
    Q_OBJECT
public:
    // The rows every such screen starts with: the selection and the supplier with its code.
    static QList<QList<PecaFiltro>> linhasSelecao(bool fornecedorEditavel);
    // The period row: its caption `Label1`, "DTinicial", "a", "DTfinal".
    static QList<PecaFiltro> linhaPeriodo(const QString& rotulo);

    explicit TFrmFiltroFinanceiro(const DescricaoTelaFiltros& descricao, QWidget* parent = nullptr);

    void RDGSelecaoClick();
    // One print run through the guarded print button.
    void BitBtn1Click();

    TGrupoOpcoes* RDGSelecao;
    QComboBox* CBCliente;
    QComboBox* CBCodigoCli;
    QDateEdit* DTinicial;
    QDateEdit* DTfinal;
    QLabel* Label1;
    QLineEdit* EdtLancamento;
    QCheckBox* CheckBox3;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

protected:
    void FormCreate() override;
    // The report's own printing, once the filters passed.
    virtual void imprime() = 0;
    // The period as the titles print it: the caption, two spaces, "dd/MM/yyyy a dd/MM/yyyy".
    QString textoPeriodo() const;
    // The filters every such report takes.
    template <class Filtro>
    void preencheSelecao(Filtro& f) const
    {
        f.porFornecedor = porFornecedor();
        f.cdPessoa = cdPessoa();
        f.inicio = DTinicial->date();
        f.fim = DTfinal->date();
        f.lancamento = lancamento();
    }

private:
    RecusaImpressao recusa() const;
    bool porFornecedor() const;
    int cdPessoa() const;
    QString lancamento() const;
    TListaCodigos* m_fornecedores;
};
