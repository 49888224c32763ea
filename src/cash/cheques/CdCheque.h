#pragma once
#include "cash/cheques/ListaCheques.h"
#include "frame/forms/MdCadastro.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Mensagens.h"
#include "sales/pagamento/cheque/GravacaoCheque.h"

#include <QDate>
#include <QHash>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ListaMarcavel;
class TGrupoOpcoes;

// The cheque registry ("Cadastro de Cheques"): cheques received ("C") and issued ("D") by the
// store. The list page filters them by kind, situation, field and period; the data page shows,
// enters and changes one cheque; the third page ("&Troca Cheques") picks open received cheques
// for an exchange at a bank. Every write goes through the sales library's cheque store
// (zv::vendas::TGravacaoCheque); the reads are in cheques/ListaCheques.h.
class TFrmCdCheque : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmCdCheque(QWidget* parent = nullptr);
    // The permission tag of the registry.
    static inline const QString TagCheque = QStringLiteral("17");

    // --- List page ---
    TGrupoOpcoes* RgLanc;          // "Cheques": "Recebidos", "Emitidos"
    TGrupoOpcoes* RgCit;           // "Situação"
    TGrupoOpcoes* RGSitCheqDev;    // "Sit. do cheque devolvido"
    QCheckBox* CkBConsCobranca;    // "Cobrança"
    QComboBox* CbBancoTroca;       // exchange bank filter, "(Todos)" last
    QLineEdit* EdtCdBancoTroca;    // hidden: the number of the bank chosen there
    QLabel* LblPeriodo;
    QDateEdit* DtData1;
    QDateEdit* DtData2;
    QCheckBox* CheckBox1;          // "Mostrar Tota&l"
    QLineEdit* EdtTotal;
    QLabel* LblListados;
    QPushButton* BtnCompensar;     // automatic clearing

    // --- Data page ---
    TGrupoOpcoes* RgLancamento;    // "O cheque foi": "Recebido", "Emitido"
    QLineEdit* EdtCodCli;
    QComboBox* CbxNome;
    QPushButton* BtnLocalizar;
    QLineEdit* Edit1;              // the cheque reader's CMC-7 line
    QLineEdit* CbnBanco;
    QComboBox* CbxBanco;
    QLineEdit* EdtComp;
    QLineEdit* EdtAgencia;
    QLineEdit* EdtConta;           // received cheque
    QComboBox* CBConta;            // issued cheque: the store's accounts of the bank
    QLineEdit* EdtCheque;
    QLineEdit* EdtValor;
    QDateEdit* DTCadastro;
    QDateEdit* DtDeposito;         // date for deposit (dtBomPara)
    QLineEdit* MKDDTdeposito;      // date of deposit
    QLineEdit* MskProrrogacao;
    QLineEdit* MKDDtCompessao;
    QLineEdit* EdtTitular;
    QLineEdit* EdtCPFCNPJ;
    QLineEdit* EdtCdVendedor;
    QComboBox* EdtVendedor;
    QLineEdit* EdtTel;
    QLineEdit* Edtnota;
    QPlainTextEdit* MEMO;
    TGrupoOpcoes* RgSituacao;
    QLineEdit* CbCdTrocado;
    QComboBox* CbTrocado;
    TGrupoOpcoes* RGSitDev;        // "Devolvido não pago", "Devolvido pago", "Nenhum"
    QLineEdit* MkDTDevolucao;
    QLineEdit* MkDTPagto;
    QLineEdit* EdtValorPgto;
    QCheckBox* CkBCobranca;
    QLineEdit* EdtCodAline;
    QLineEdit* EdtDescAline;
    QLabel* LblCadastro;
    QLineEdit* Edtnrcodigo;        // hidden
    QAction* Compensarcheque1;     // F2

    // --- Exchange page ---
    ListaMarcavel* CheckListBox1;
    QLineEdit* EdtSomaCheque;
    QDateEdit* DtInicial;
    QDateEdit* DtFinal;
    TGrupoOpcoes* RgData;          // "Pesquisar por": "Compensação", "Cadastro"
    QPushButton* BtnMontaLista;
    QPushButton* BtnMarcaTodos;
    QComboBox* CbTroca;
    QLineEdit* CbCdTroca;
    QLineEdit* EdtJuros;
    QLineEdit* EdtMulta;

    // --- Screen state ---
    QString PARAM = QStringLiteral("Correntista"); // the column of a title click
    bool Clickou = false;
    QString vCheque;
    QString vChequeAnterior;

    // The list's filter as the screen shows it (the printed lists use it too).
    zv::caixa::cheques::FiltroListaCheques filtroLista() const;

    // --- Operations ---
    void CarregaLista();
    void MostraDados() { CarregaCampos(); }
    void MontaListaTroca();
    void ZeraTotal();
    void LimpaCpfCnpj();
    // "Hoje" (Sim), "Programada" (Não) or "Cancelar", captioned "Confirmação".
    zv::Mensagens::Botao PerguntaDataDeposito(const QString& texto);

    // What "&Imprimir" prints (zv::caixa::imprimeCheques, ImpressaoCheques.h): set when the library
    // registers its screens, so the screen's unit does not include the printing one.
    static std::function<void(TFrmCdCheque&)>& impressao();

    // The input box of "&Localizar", replaced by tests.
    using PedeTexto = std::function<std::optional<QString>(QWidget* pai, const QString& titulo, const QString& rotulo)>;
    static PedeTexto& pedeTexto();

    // --- Handlers ---
    void FormActivate() override;
    void PgCtrolMdCadastroChange() override;
    void BtnMdNovoClick() override;
    void BtnMdAlterarClick() override;
    void BtnMdCancelarClick() override;
    void BtnMdSalvarClick() override;
    void BtnMdImprimirClick() override;
    void EdtConsultaChange() override;
    void DBGrid1DblClick() override;
    void DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice) override;
    void Help1Click() override;
    void RgCitClick();
    void CheckBox1Click();
    void TituloClick(int coluna);
    void RgLancamentoClick();
    void RgSituacaoClick();
    void BtnLocalizarClick();
    void CbxBancoClick();
    void Compensarcheque1Click();
    void BtnCompensarClick();
    void CheckListBox1Click();
    void BtnMarcaTodosClick();
    void TrocaCheques();

protected:
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    void LimpaCampos() override;
    void HabilitaCampos(bool habilita) override;
    void NovoRegistro() override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;
    void MostraFalha(bool exclusao, const std::exception& erro) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void montaLista();
    void montaDados();
    void montaTroca();
    void preencheListas();
    // Runs `saida` when the field is left (not when a message box or a menu takes the focus).
    void aoSair(QWidget* campo, std::function<void()> saida);
    void saidaCodCli();
    void saidaBanco();
    void saidaBancoTrocado();
    void saidaVendedor();
    void saidaLeitora();
    void saidaAlinea();
    void saidaData(QLineEdit* campo);
    void saidaCdTroca();
    void mostraTotal();
    void somaTotal();
    void atualizaListados();
    void somaTroca();
    bool emTroca() const;
    bool emitido() const;
    int pessoaEscolhida() const;
    int bancoEscolhido() const;
    zv::vendas::TDadosChequeCadastro dadosDaTela() const;
    // The cheque shown, as listed and as the page showed it: a change writes only what differs.
    zv::vendas::TDadosChequeCadastro m_lido;
    zv::vendas::TDadosChequeCadastro m_mostrado;
    // Who saves: the user's code and login name.
    static zv::vendas::TAutorCheque autor();
    static bool identidade(const char* chave);

    QHash<QObject*, std::function<void()>> m_saidas;
    bool m_saindo = false;
    // Enter starts a new line in the observations: the Enter-as-Tab hook is off while it has the focus.
    std::optional<zv::SemEnterParaTab> m_enterNoMemo;
};
