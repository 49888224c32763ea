#pragma once
#include "frame/forms/TelaMdi.h"
#include "receivables/renegociacao/ReformulacaoParcelas.h"

#include <QList>
#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class TGrupoOpcoes;

// The renegotiation screen ("Reformulação do financeiro do cliente"): a person's open instalments
// are listed, whole orders are gathered into the selection, a new schedule is built and edited,
// and saving replaces the selected instalments by one new document, with its letter and duplicates.
// The rules live in ReformulacaoParcelas.h, the commit in GravaReformulacao.h, the prints in
// ImpressaoReformulacao.h; the screen copies its controls in and out.
class TFrmReform_Parcelas : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmReform_Parcelas(QWidget* parent = nullptr);
    QSize sizeHint() const override;

    // Header.
    TGrupoOpcoes *RgTipoReformulacao, *RadioGroup1;
    QLabel *LblPessoa, *LblPeriodo;
    QLineEdit* EdtConsulta;
    QComboBox* CmbConsulta;
    QDateEdit *DtInicial, *Dt_Final;
    // 1 - the listing and its buttons.
    QTableWidget* DBGrid1;
    QPushButton *BtnPrimeiro, *BtnProximo, *BtnAnterior, *BtnUltimo, *BtnAdd, *BtnRem;
    // 2 - the selection and its total.
    QTableWidget* StringGrid1;
    QLineEdit* Edit1;
    // 3 - the parameters.
    QLineEdit *Edit2, *EdtDocumento, *EdtIntervalo_1, *EdtValor_1, *EdtCobranca;
    QDateEdit *DT_Emissao, *DT_P_Parcela;
    QComboBox* CbxCobranca;
    QPlainTextEdit* Memo;
    QPushButton* BitBtn1;
    // 4 - the new schedule.
    QTableWidget* StringGrid2;
    QPushButton *BitBtn2, *BtnMdSalvar, *BtnSair;

    // The input box of "R&emover" (tests answer it).
    std::function<std::optional<QString>(QWidget*)> pedePedido;

    void LimpaTela();
    void CarregaPessoas();
    void PesquisaParcelas();
    void SomaSelecionadas();
    void MontaParcelas();
    void FormataValores();
    // "&Salvar": the checks, the commit, the prints, then the screen cleared and listed again.
    void Salvar();

    const QList<zv::receber::LinhaSelecao>& selecao() const { return m_selecao; }
    // The schedule as the grid holds it; a cell that is no number or date stops with a message.
    std::optional<QList<zv::receber::LinhaNova>> leLinhasNovas();

protected:
    void FormCreate() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void montaTela();
    void liga();
    void mudaModo();
    void mudaFiltroData();
    void escolhePessoa(int indice);
    void saiCodigoPessoa();
    void adiciona();
    void remove();
    void saiValorPrimeira();
    void escolheCobranca(int indice);
    void saiCodigoCobranca();
    void move(int linha);
    void mostraListagem();
    void mostraSelecao();
    void mostraLinhasNovas(const QList<zv::receber::LinhaNova>& linhas);
    void ImprimeCarta(const QString& carta, const QList<zv::receber::LinhaNova>& novas);
    void ImprimeDuplicatas(const QList<zv::receber::LinhaNova>& novas);
    zv::receber::ModoReformulacao modo() const;
    zv::Currency total() const;
    int cdPessoa() const;

    QList<zv::receber::PessoaReformulacao> m_pessoas;
    QList<zv::receber::ParcelaReformulavel> m_listagem;
    QList<zv::receber::LinhaSelecao> m_selecao;
    bool m_listada = false; // the listing has run for a person
};
