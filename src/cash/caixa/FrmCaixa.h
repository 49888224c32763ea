#pragma once
#include "frame/forms/MdCadastro.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zv::caixa {
struct FiltrosLancamentos;
struct LinhaLancamento;
class TModeloLancamentosCaixa;
class TFiltroLancamentosCaixa;
struct TotaisCaixa;
} // namespace zv::caixa

// Where the pages of the safe's cash book, the supply and withdrawal, the safe entries and the
// daily closing take part in the screen's own handlers. Every hook is empty by default (nothing
// happens); montaPaginasCaixa (PaginasCaixa.h) sets them.
struct GanchosPaginasCaixa {
    enum class Navegacao { Primeiro, Anterior, Proximo, Ultimo };

    // The screen's reset (ConsultaLancamentos and the closing page run it): the pages put their
    // amount boxes back to "0,00" (the supply value, the closing page's boxes and balances to carry).
    std::function<void()> zeraValores;
    // The operator list of the period was rebuilt: names and codes in the same order, without
    // "<Todos>". `criacao` is true while the screen is created (the supply page then keeps every
    // active user, Lista de usuários ativos), false after a change of the period.
    std::function<void(const QStringList& nomes, const QStringList& codigos, bool criacao)> operadoresListados;
    // A page became the current one, after its permission check and the buttons of the page.
    std::function<void(QWidget* pagina)> paginaAtivada;
    // HabilitaCampos (true) / DesabilitaCampos (false) of the supply page or the safe-entries page.
    std::function<void(QWidget* pagina, bool habilita)> habilitaCampos;
    // "&Salvar" on a page (after the base's save step disabled "&Imprimir"). The page runs its save
    // and ends with BtnMdCancelarClick() of the screen when the save is over.
    std::function<void(QWidget* pagina)> salva;
    // The navigation buttons on "Saldos do Cofre".
    std::function<void(Navegacao)> navega;
    // "&Imprimir" (the cash sheet or the safe's cash book), "Resumo &1" (one operator's summary)
    // and "Resumo &2" (the period's summary). The screen keeps the button off while it runs.
    std::function<void()> imprime;
    std::function<void()> resumo1;
    std::function<void()> resumo2;
};

// The cash register screen: the cash entries of a period under combinable filters with their
// totals by means of payment (the list page), and the pages of the safe (cash book, supply and
// withdrawal, safe entries, daily closing), which other units fill (PaginasCaixa.h).
class TFrmCaixa : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmCaixa(QWidget* parent = nullptr);
    ~TFrmCaixa() override;

    // The open screen, if any (the cash reports read its period and totals).
    static TFrmCaixa* aberta();

    // --- Pages, in order: list, "Saldos do Cofre", "Realizar Suprimentos ou Sangrias",
    // "Lançamentos no Cofre", "&Fechamento Diário" (the base's TBSheetMdCadastroConsulta,
    // TbsCaixa, TBSheetMdCadastroDados, TBSheetMdCdRelatorio, TbsImprota). The four pages after
    // the list come without a layout.
    QWidget* TbsCaixa;
    QWidget* TbsImprota;

    // --- List page. CmbConsulta (base) is the operator name list, edtConsulta (base, hidden)
    // mirrors the cash credits ("Dinheiro" credit box).
    QComboBox* CmbCodigo;
    QDateEdit* DtInicial;
    QDateEdit* DtFinal;
    QFrame* pnlFiltroHora;
    QLineEdit* MskEdtHora1;
    QLineEdit* MskEdtHora2;
    QComboBox* cbxFormaPag;
    QComboBox* cbxTurno;
    QComboBox* cbxECF;
    QComboBox* cbxTipo;
    QComboBox* cbxCategoria;
    QComboBox* cbxOrdem;
    QLineEdit* edtbuscaRecibo;
    QLineEdit* edtBuscaLancto;
    QLineEdit* edtBuscaDestinatario;
    QToolButton* BtnFornecedor;
    QLineEdit* edtbuscaValor;
    QLabel* LblListados;
    QFrame* pnlCredito;
    QFrame* pnlDebito;
    QFrame* pnlTotais;
    // Credit boxes.
    QLineEdit* edtCredDinheiro;
    QLineEdit* EdtChVista;
    QLineEdit* EdtChPrazo;
    QLineEdit* EdtCartao;
    QLineEdit* EdtVPrazo;
    QLineEdit* EdtDeposito;
    QLineEdit* EdtDupbanco;
    QLineEdit* EdtTicket;
    // Debit boxes.
    QLineEdit* Edit18;
    QLineEdit* EdtSangDin;
    QLineEdit* EdtPgtoCheque;
    QLineEdit* EdtSangChe;
    QLineEdit* EdtCompAPrazo;
    QLineEdit* EdtCompDep;
    QLineEdit* EdtDuplBancoDeb;
    QLineEdit* EdtCartaoDebito;
    QLineEdit* Edit19;
    // Balances and totals.
    QLineEdit* EdtSaldo;
    QLineEdit* EdtSaldoCheque;
    QLabel* lblTotalCredito;
    QLabel* lblTotalDebito;
    // Button column additions: "Resumo &1" and "Resumo &2", enabled while the list page is shown.
    QPushButton* BtnMdResumo;
    QPushButton* BtnResumo2;
    // "Procura Lançamentos..." (F3) of the pop-up menu.
    QAction* ProcuraLancamentos;

    // The loaded entries and the view of them the grid shows (searches and order).
    zv::caixa::TModeloLancamentosCaixa* modeloLancamentos() const { return m_modelo; }
    zv::caixa::TFiltroLancamentosCaixa* filtroLancamentos() const { return m_filtro; }

    // --- State of the screen.
    QStringList Lista_Codigos;   // operator codes of the period
    QString Codigos_Selecionados; // the same joined by ",", "0" when there is none
    QString vsomarAbertura = QStringLiteral("N");
    // From the login state, read when the screen is created.
    QString cdUsuarioLogado;
    QString CnpjEmpresa;
    bool ControleBancario = false;
    bool LiberaCaixaOperadores = false; // change right on tag 32
    // The hour window of the one installation that filters by hours (Quillon.ini [CAIXA] FiltroHora).
    bool FiltroHora = false;

    GanchosPaginasCaixa ganchos;

    // --- Operations.
    void ConsultaLancamentos();
    // The entries of the list page's filters as a listing reads them; none when the screen lists
    // nothing (no operator chosen without the change right).
    std::optional<QList<zv::caixa::LinhaLancamento>> leLancamentosTela() const;
    // Shows entries read by leLancamentosTela: the list, its boxes and balances, the count; the
    // searches stay as typed.
    void mostraLancamentos(const QList<zv::caixa::LinhaLancamento>& linhas);
    // The list page's filters as the list reads them.
    zv::caixa::FiltrosLancamentos filtrosTela() const;
    // The screen's reset: every box of the list page and both balances to "0,00", the receipt,
    // launch and recipient searches emptied (the value search stays), then the pages' reset.
    void ZeraValores();
    void FiltraLancamentos();
    void cbxOrdemChange();
    // Rebuilds the operator list of the period (Lista_Codigos, CmbConsulta, CmbCodigo, the pages'
    // lists); `criacao` only while the screen is created.
    void ListaOperadores(bool criacao);
    // HabilitaCampos / DesabilitaCampos of the current page (supply or safe entries).
    void HabilitaCampos();
    void DesabilitaCampos();
    // "Procura Lançamentos...": moves the grid to the first row of the launch.
    void ProcuraLancamentosClick();

    // The guarded pages and their tags ("833" to "836"); empty for the list page.
    QString tagPagina(QWidget* pagina) const;

    void BtnMdNovoClick() override;
    void BtnMdImprimirClick() override;
    void BtnMdSalvarClick() override;
    void BtnMdAlterarClick() override;
    void BtnMdExcluirClick() override;
    void BtnMdCancelarClick() override;
    void PgCtrolMdCadastroChange() override;
    void TBSheetMdCadastroConsultaEnter() override;
    void TBSheetMdCadastroDadosEnter() override;
    void TBSheetMdCdRelatorioEnter() override;
    void Help1Click() override;
    void FormActivate() override;
    void CmbConsultaClick() override;
    void EdtConsultaChange() override;
    void DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice) override;

    // Outside dialogs, replaced by tests: the person search (customers and suppliers; the chosen
    // name) and the input box.
    using BuscaNomePessoa = std::function<std::optional<QString>()>;
    static BuscaNomePessoa& buscaNomePessoa();
    using PedeTexto = std::function<std::optional<QString>(QWidget* pai, const QString& titulo, const QString& rotulo)>;
    static PedeTexto& pedeTexto();

protected:
    void FormCreate() override;
    void FormClose() override;
    void HabilitaCampos(bool habilita) override;
    void LimpaCampos() override {}
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    // Everything of the constructor before the other pages are built (CriacaoCaixa.cpp).
    void montaTelaCaixa();
    void montaListagem();
    void ligaListagem();
    void navega(GanchosPaginasCaixa::Navegacao passo);
    void executaImpressao(const std::function<void()>& acao, QPushButton* botao);
    void escolheOperador();
    void mostraTotais(const zv::caixa::TotaisCaixa& t);
    void atualizaDestaques();
    void pintaSaldo(QLineEdit* saldo);
    void BtnFornecedorClick();
    QWidget* paginaAtual() const;

    zv::caixa::TModeloLancamentosCaixa* m_modelo;
    zv::caixa::TFiltroLancamentosCaixa* m_filtro;
    QWidget* m_ultimaPagina = nullptr;
    bool m_mudandoPagina = false;
    bool m_criando = false;
};
