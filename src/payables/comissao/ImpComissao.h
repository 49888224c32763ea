#pragma once
#include "frame/forms/TelaMdi.h"
#include "payables/comissao/ChavesComissao.h"
#include "payables/comissao/ConsultasComissaoGrupo.h"

#include <QDate>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TGrupoOpcoes;

// "Relatório de comissões sobre as vendas": what each salesperson, mechanic, requester or
// professional earned in a period, computed at print time (nothing is stored) and previewed on the
// commission report forms. Page 1 (commissions stored on the sale from the product groups' rates,
// the workshop commissions, the summary per salesperson) is built here; pages 2 to 6 (rates of
// manufacturers, customers, salespeople, professionals and subgroups) in PaginasAliquotas.cpp.
class TFrmImpComissao : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmImpComissao(QWidget* parent = nullptr);

    // "&Imprimir": dispatches on the active page.
    void BtnMdImprimirClick();
    void BtnMdSairClick();

    // Page 1 interlocks.
    void RgComissoesClick();
    void RadioGroup1Click();
    void ValidaComissaoOficina();
    // Name lists: the code list follows the name list ("<<Todos>>" empties the code).
    void CbxNomeChange();
    void cbxNome1Change();
    void cbxNome2Change();
    void CbxNome3Change();
    void CbxProfissionalChange();
    void CbxSubGrupoChange();
    void CbxVendedorChange();
    // Page 4 interlocks (PaginasAliquotas.cpp).
    void chkbxCarteiraClienteClick();
    void CbxKeldorClick();
    void CBXImprimeRelSinteticoClick();
    void edtPercComissaoExit();
    void RGComissaoSubGrupoClick();

    // Page 1's prints.
    void ImprimeComissaoGrupo();
    void ImprimeResumoComissaoGrupo();
    void ImprimeExtratoComissao();
    // Page 1's choices as the queries take them.
    zv::pagar::FiltroComissaoGrupo filtroGrupo() const;

    // The code list put on the name list's index; "<<Todos>>" (any case) or no choice leaves it
    // without a code. Shared by every name list of the screen.
    static void acompanhaCodigo(QComboBox* nome, QComboBox* codigo);
    // The code chosen beside a name list (0 when none).
    static int codigoEscolhido(QComboBox* codigo);
    // The data line: <rotulo> + name + "          Período " + start + " a " + end.
    static QString linhaDados(const QString& rotulo, const QString& nome, const QDate& inicio, const QDate& fim);

    static QString todos() { return QStringLiteral("<<Todos>>"); }

    // Pages 2 to 6: their controls inside TabSheet2 … TabSheet6 and the page-4 and page-6
    // interlocks wired (defined in PaginasAliquotas.cpp). The constructor then ties every name
    // list to its Change handler above; the lists are filled by FormCreate.
    void montaPaginasAliquotas();
    // Print of pages 2 to 6 (pagina = 2 … 6); false when nothing was printed.
    bool imprimePaginaAliquotas(int pagina);

    const zv::pagar::ChavesComissao& chaves() const { return m_chaves; }

    QTabWidget* PageControl1;
    QWidget* TabSheet1; // "Alíquotas por Grupo"
    QWidget* TabSheet2; // "Alíquotas por Fabricante"
    QWidget* TabSheet3; // "Alíquotas por Cliente"
    QWidget* TabSheet4; // "Alíquotas por Vendedor"
    QWidget* TabSheet5; // "Alíquotas por Profissional"
    QWidget* TabSheet6; // "Alíquotas por Sub Grupo"

    // Page 1.
    TGrupoOpcoes* RgComissoes;
    QLabel* Label5;
    QComboBox* CbxNome;
    QComboBox* CbxCod;
    QCheckBox* chkbxGrupoSintetico;
    TGrupoOpcoes* RadioGroup1;
    TGrupoOpcoes* RadioGroup2;
    TGrupoOpcoes* RGMecancioRequisitante;
    QLabel* Label2;
    QDateEdit* DtInicial;
    QDateEdit* DtFinal;
    TGrupoOpcoes* rgFormaPagamento;
    QLabel* StaticText2;

    // Page 2 (built by montaPaginasAliquotas).
    QComboBox* cbxNome1 = nullptr;
    QComboBox* cbxCod1 = nullptr;
    TGrupoOpcoes* RadioGroup3 = nullptr;
    QDateEdit* dtInicial1 = nullptr;
    QDateEdit* dtFinal1 = nullptr;
    QLabel* StaticText3 = nullptr;
    // Page 3.
    QComboBox* cbxNome2 = nullptr;
    QComboBox* cbxCod2 = nullptr;
    TGrupoOpcoes* RadioGroup4 = nullptr;
    QDateEdit* dtInicial2 = nullptr;
    QDateEdit* dtFinal2 = nullptr;
    QLabel* StaticText1 = nullptr;
    // Page 4.
    QComboBox* CbxNome3 = nullptr;
    QComboBox* CbxCod3 = nullptr;
    TGrupoOpcoes* RadioGroup5 = nullptr;
    QDateEdit* DtInicial3 = nullptr;
    QDateEdit* DtFinal3 = nullptr;
    QCheckBox* CBXImprimeRelSintetico = nullptr;
    QCheckBox* CbxKeldor = nullptr;
    QCheckBox* chkbxCarteiraCliente = nullptr;
    QLineEdit* edtPercComissao = nullptr;
    QLabel* lblPercComissao = nullptr;
    QLabel* StaticText4 = nullptr;
    // Page 5.
    QComboBox* CbxProfissional = nullptr;
    QComboBox* CBXcdProfissional = nullptr;
    QDateEdit* DtInicialProfissional = nullptr;
    QDateEdit* DtFinalProfissional = nullptr;
    QLabel* StaticText5 = nullptr;
    // Page 6.
    QComboBox* CbxSubGrupo = nullptr;
    QComboBox* CbxCdSubGrupo = nullptr;
    QComboBox* CbxVendedor = nullptr;
    QComboBox* CbxCdVendedor = nullptr;
    TGrupoOpcoes* RadioGroup6 = nullptr;
    QLabel* Label24 = nullptr;
    QDateEdit* Dt1 = nullptr;
    QDateEdit* Dt2 = nullptr;
    TGrupoOpcoes* RGComissaoSubGrupo = nullptr;
    QLabel* StaticText6 = nullptr;

    QPushButton* BtnMdImprimir;
    QPushButton* BtnMdSair;

protected:
    void FormCreate() override;
    void FormClose() override;
    QSize sizeHint() const override;

private:
    void montaPagina1();
    void preencheListas();

    zv::pagar::ChavesComissao m_chaves;
    bool m_imprimindo = false;
};
