/*
 * Runs the bank registry screen: the constructor builds the data page and sets up the list, and
 * the base form calls back for the query, the loading, the checks, the save and the delete. A row
 * travels from the list query through bancoDaLista into the fields, and back through dadosDaTela
 * into incluiBanco or alteraBanco, which do the writing. CarregaCampos leaves a copy of the loaded
 * row in copiaCarregada, and an alteration is compared with that copy, so a row has to be loaded
 * before it can be changed. Status tells a new row from an existing one and decides whether the
 * bank number can be typed.
 */
#include "cash/bancos/CdBancos.h"

#include "cash/bancos/CadastroBancos.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/util/FiltrosTecla.h"
#include "people/parametros/CamposParametros.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/FiltroTexto.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>

using zv::cadastros::campoTexto;
using zv::cadastros::maiusculas;

namespace {

// The blank first entry lets a bank have no layout. The chosen text itself is stored, not its
// position, so entries may be reordered but renaming one leaves the rows saved with the old text
// outside the list.
const QStringList layoutsRemessa = {QString(),
                                    QStringLiteral("CBR454"),
                                    QStringLiteral("CBR641"),
                                    QStringLiteral("CNAB240"),
                                    QStringLiteral("CNAB250"),
                                    QStringLiteral("CNAB400"),
                                    QStringLiteral("CustodiaChq"),
                                    QStringLiteral("DebitoCC"),
                                    QStringLiteral("DebitoCC5"),
                                    QStringLiteral("DebitoCC400"),
                                    QStringLiteral("DebitoSIACC"),
                                    QStringLiteral("Debito240"),
                                    QStringLiteral("FEBRABAN240"),
                                    QStringLiteral("Interchange"),
                                    QStringLiteral("VENDOR"),
                                    QStringLiteral("SIGCB240")};

// The slip kinds of bank 104 in the order of the group "Tipo de Boleto".
const QString letrasTipoBoleto = QStringLiteral("SIG");

} // namespace

// Hands out a reference to one function shared by the whole program, so a caller can put another
// folder chooser in place of the dialog. The replacement stays in force until it is assigned
// again.
std::function<QString(QWidget*)>& TFrmCdBancos::escolhePasta()
{
    static std::function<QString(QWidget*)> escolha = [](QWidget* pai) {
        // Where no C: drive exists the dialog opens at the root of the file system. A cancelled
        // dialog answers an empty string, which BitBtn1Click takes as no choice.
        const QString raiz = QDir(QStringLiteral("C:\\")).exists() ? QStringLiteral("C:\\") : QDir::rootPath();
        return QFileDialog::getExistingDirectory(pai, QStringLiteral("Selecione o caminho da remessa do app do banco"), raiz);
    };
    return escolha;
}

// Creates the fields first, then places them in the grid, chains the keyboard order, connects the
// events and configures the list. The layout and the tab order use the widget pointers, so a new
// field must be created before those steps and added to both of them.
TFrmCdBancos::TFrmCdBancos(QWidget* parent)
    : TFrmMdCadastro(parent)
{
    setObjectName(QStringLiteral("FrmCdBancos"));
    setWindowTitle(QStringLiteral("Cadastro de Bancos"));
    QWidget* d = TBSheetMdCadastroDados;

    const QString banco = QStringLiteral("Banco");
    EdtBanco = campoTexto(d, "EdtBanco", 3);
    AplicaFiltro(EdtBanco, Filtro::SoDigito);
    EdtNome = campoDaColuna(d, "EdtNome", banco, QStringLiteral("nmBanco"));
    zv::cadastros::aparaAoSair(EdtNome);
    EdtLocalPgt = campoDaColuna(d, "EdtLocalPgt", banco, QStringLiteral("LocalPgt"));
    EdtAceite = campoDaColuna(d, "EdtAceite", banco, QStringLiteral("Aceite"));
    EdtCarteira = campoDaColuna(d, "EdtCarteira", banco, QStringLiteral("Carteira"));
    EdtCliente = campoDaColuna(d, "EdtCliente", banco, QStringLiteral("nmCliente"));
    MemoInstrucoes = new QPlainTextEdit(d);
    MemoInstrucoes->setObjectName(QStringLiteral("MemoInstrucoes"));
    // Tab typed in the instructions inserts a tab character instead of moving on, so the keyboard
    // order set below leads into this field but Tab does not lead out of it.
    MemoInstrucoes->setTabChangesFocus(false);
    MemoInstrucoes->setMaximumHeight(70);
    EdtContaCorrente = campoDaColuna(d, "EdtContaCorrente", banco, QStringLiteral("ContaCorrente"), 11);
    EdtContaCorrente->setToolTip(QStringLiteral("Conta corrente da empresa sem o dígito verificador"));
    EdtAgenciaCedente = campoDaColuna(d, "EdtAgenciaCedente", banco, QStringLiteral("AgenciaCedente"));
    AplicaFiltro(EdtAgenciaCedente, Filtro::SoDigito);
    EdtEspecie = campoDaColuna(d, "EdtEspecie", banco, QStringLiteral("Especie"));
    EdtAgencia = campoDaColuna(d, "EdtAgencia", banco, QStringLiteral("cdAgencia"));
    EdtMoeda = campoDaColuna(d, "EdtMoeda", banco, QStringLiteral("cdMoeda"));
    EdtNossoNumero = campoTexto(d, "EdtNossoNumero", 15);
    AplicaFiltro(EdtNossoNumero, Filtro::SoDigito);
    EdtCadastroBanco = campoDaColuna(d, "EdtCadastroBanco", banco, QStringLiteral("cdCodigoBanco"));
    EdtCadastroBanco->setToolTip(QStringLiteral("Código do cadastro no banco. Necessário apenas para gerar o arquivo de remessa"));
    edtremessa = campoTexto(d, "edtremessa", 9);
    AplicaFiltro(edtremessa, Filtro::SoDigito);
    edtremessa->setText(QStringLiteral("0"));
    edtremessa->setToolTip(QStringLiteral("Sequencial dos arquivos de remessa enviados para o banco"));
    for (QLineEdit* e : {EdtLocalPgt, EdtAceite, EdtCarteira, EdtCliente, EdtContaCorrente, EdtEspecie, EdtAgencia, EdtMoeda})
        maiusculas(e);
    // The options stand in the order of letrasTipoBoleto: option 0 is stored as "S", 1 as "I" and
    // 2 as "G". Changing one order without the other would give stored rows another slip kind.
    RgTipoBoleto = new TGrupoOpcoes(QStringLiteral("RgTipoBoleto"), QStringLiteral("Tipo de Boleto"),
                                    {QStringLiteral("SICOB"), QStringLiteral("SIGCB/Sem Registro"), QStringLiteral("SIGCB/Com Registro")}, d);
    // Hidden until a bank 104 is loaded, typed as a new number or caught by ValidaCampos.
    RgTipoBoleto->setVisible(false);
    CbxLayoutRemessa = new QComboBox(d);
    CbxLayoutRemessa->setObjectName(QStringLiteral("CbxLayoutRemessa"));
    // Being editable, the box can show and keep a stored layout that is not among its entries.
    CbxLayoutRemessa->setEditable(true);
    CbxLayoutRemessa->addItems(layoutsRemessa);
    limitaAColuna(CbxLayoutRemessa, banco, QStringLiteral("dsLayoutRemessa"));
    EdtJuros = campoTexto(d, "EdtJuros", 9);
    EdtMulta = campoTexto(d, "EdtMulta", 5);
    // Rates of three decimals within the screen's own masks.
    ligaNumeroAColuna(EdtJuros, TipoNumero::Taxa, banco, QStringLiteral("vlJuros"), 3, 9);
    ligaNumeroAColuna(EdtMulta, TipoNumero::Taxa, banco, QStringLiteral("vlMulta"), 3, 5);
    // A rate is rewritten when the user leaves it, in the same form CarregaCampos gives it.
    for (QLineEdit* e : {EdtJuros, EdtMulta})
        zv::cadastros::aoSair(e, [this, e] { formataPercentual(e); });
    EdtModalidade = campoDaColuna(d, "EdtModalidade", banco, QStringLiteral("dsModalidade"));
    maiusculas(EdtModalidade);
    EdtCaminhoRemessa = campoDaColuna(d, "EdtCaminhoRemessa", banco, QStringLiteral("caminhoRemessaBanco"), 70);
    BitBtn1 = BotaoTela(d, "BitBtn1", QStringLiteral("..."));
    BitBtn1->setToolTip(QStringLiteral("Selecione o caminho da remessa do app do banco"));
    ChkAtivo = new QCheckBox(QStringLiteral("Ativo"), d);
    ChkAtivo->setObjectName(QStringLiteral("ChkAtivo"));
    RgRegistro = new TGrupoOpcoes(QStringLiteral("RgRegistro"), QStringLiteral("Tipo de Boleto"),
                                  {QStringLiteral("Sem Registro"), QStringLiteral("Com Registro")}, d);
    ChkProtesto = new QCheckBox(QStringLiteral("Emite Protesto"), d);
    ChkProtesto->setObjectName(QStringLiteral("ChkProtesto"));
    RgNomeCliente = new TGrupoOpcoes(QStringLiteral("RgNomeCliente"), QStringLiteral("Exibir no boleto"),
                                     {QStringLiteral("Nome Fantasia do cliente"), QStringLiteral("Razão Social do cliente")}, d);
    ChkGeraRemessa = new QCheckBox(QStringLiteral("Gerar Remessa"), d);
    ChkGeraRemessa->setObjectName(QStringLiteral("ChkGeraRemessa"));
    EdtDiasBaixa = campoTexto(d, "EdtDiasBaixa", 3);
    AplicaFiltro(EdtDiasBaixa, Filtro::SoDigito);
    EdtDiasBaixa->setToolTip(QStringLiteral("O boleto é baixado pelo banco automaticamente após x dias de vencimento"));
    EdtEDI7 = campoDaColuna(d, "EdtEDI7", banco, QStringLiteral("Edi7"), 6);
    AplicaFiltro(EdtEDI7, Filtro::SoNumero);
    CbxTipoCedente = new QComboBox(d);
    CbxTipoCedente->setObjectName(QStringLiteral("CbxTipoCedente"));
    CbxTipoCedente->setEditable(true);
    CbxTipoCedente->addItems({QStringLiteral("6"), QStringLiteral("7")});
    limitaAColuna(CbxTipoCedente, banco, QStringLiteral("dsTipoCedente"));
    CbxLayoutBoleto = new QComboBox(d);
    CbxLayoutBoleto->setObjectName(QStringLiteral("CbxLayoutBoleto"));
    // The position in this box is the number stored in nrLayoutBoleto (PADRÃO 0, CARNÊ 1, FATURA
    // 2, ENTREGA 3), so a new layout belongs at the end; inserted earlier it would shift the
    // meaning of saved rows.
    CbxLayoutBoleto->addItems({QStringLiteral("PADRÃO"), QStringLiteral("CARNÊ"), QStringLiteral("FATURA"), QStringLiteral("ENTREGA")});
    EdtCPFCNPJCedente = campoDaColuna(d, "EdtCPFCNPJCedente", banco, QStringLiteral("CPFCNPJCedente"));
    AplicaFiltro(EdtCPFCNPJCedente, Filtro::Documento);
    EdtTipoCobranca = campoDaColuna(d, "EdtTipoCobranca", banco, QStringLiteral("dsTipoCobranca"));
    maiusculas(EdtTipoCobranca);
    EdtTipoCobranca->setToolTip(QStringLiteral("Santander: tipo de cobrança do arquivo de remessa (1 simples, 3 caucionada, "
                                               "4 descontada, 5 simples rápida com registro...). Vazio: 5"));
    CbxContaRemessa = new QComboBox(d);
    CbxContaRemessa->setObjectName(QStringLiteral("CbxContaRemessa"));
    // Stored as a letter by position: the first entry as "C", the second as "B".
    CbxContaRemessa->addItems({QStringLiteral("Conta corrente"), QStringLiteral("Código do beneficiário")});
    CbxContaRemessa->setToolTip(QStringLiteral("Sicredi: o que o arquivo de remessa leva no campo da conta corrente"));
    EdtDigitoAgencia = campoDaColuna(d, "EdtDigitoAgencia", banco, QStringLiteral("dsDigitoAgencia"));
    maiusculas(EdtDigitoAgencia);
    EdtDigitoAgencia->setToolTip(QStringLiteral("Dígito da agência (no Sicoob, do prefixo da cooperativa) informado pelo banco. "
                                                "Vazio: calculado pelo módulo 11 no Sicoob"));
    EdtAgencia->setToolTip(QStringLiteral("No Sicredi, a cooperativa seguida do posto (ex.: 071065)"));
    for (QWidget* w : std::initializer_list<QWidget*>{EdtBanco, EdtNome, EdtDiasBaixa, CbxLayoutBoleto})
        MarcaObrigatorio(w);

    auto* g = new QGridLayout(d);
    int linha = 0;
    int coluna = 0;
    // Two columns of caption and field, filled row by row.
    const auto poe = [&](const char* nome, const QString& texto, QWidget* campo, int largura = 1) {
        g->addWidget(RotuloCampo(d, nome, texto, campo), linha, coluna);
        g->addWidget(campo, linha, coluna + 1, 1, largura);
        coluna += 2;
        // An ordinary field closes the row once both pairs are filled; a wide one closes it at
        // once. Banco and Nome fill columns 0 to 3 of row 0, then Local de Pagamento takes row 1
        // alone, its field spanning columns 1 to 3. A wide field must therefore start with coluna
        // at 0, or its span would run past the fourth column.
        if (coluna >= 4 || largura > 1) {
            coluna = 0;
            ++linha;
        }
    };
    // Closes a half-filled row and does nothing when the row is already complete, so it leaves no
    // blank line behind.
    const auto novaLinha = [&] {
        if (coluna) {
            coluna = 0;
            ++linha;
        }
    };
    poe("LblBanco", QStringLiteral("Nº Banco"), EdtBanco);
    poe("LblNome", QStringLiteral("Nome do Banco"), EdtNome);
    poe("LblLocalPgt", QStringLiteral("Local de Pagamento"), EdtLocalPgt, 3);
    poe("LblCliente", QStringLiteral("Cliente"), EdtCliente);
    poe("LblCPFCNPJCedente", QStringLiteral("CPF/CNPJ Cedente"), EdtCPFCNPJCedente);
    poe("LblAgencia", QStringLiteral("Agência"), EdtAgencia);
    poe("LblContaCorrente", QStringLiteral("Conta Corrente"), EdtContaCorrente);
    poe("LblAgenciaCedente", QStringLiteral("Agência/Código Cedente"), EdtAgenciaCedente);
    poe("LblCadastroBanco", QStringLiteral("Cadastro no banco"), EdtCadastroBanco);
    poe("LblCarteira", QStringLiteral("Carteira"), EdtCarteira);
    poe("LblEspecie", QStringLiteral("Espécie"), EdtEspecie);
    poe("LblAceite", QStringLiteral("Aceite"), EdtAceite);
    poe("LblMoeda", QStringLiteral("Moeda"), EdtMoeda);
    poe("LblModalidade", QStringLiteral("Modalidade"), EdtModalidade);
    poe("LblNossoNumero", QStringLiteral("Nosso número"), EdtNossoNumero);
    poe("LblRemessa", QStringLiteral("Seq Rem"), edtremessa);
    poe("LblLayoutRemessa", QStringLiteral("Layout Arquivo de Remessa"), CbxLayoutRemessa);
    poe("LblJuros", QStringLiteral("Juros (dia) %"), EdtJuros);
    poe("LblMulta", QStringLiteral("Multa atraso %"), EdtMulta);
    poe("LblDiasBaixa", QStringLiteral("Dias p/ Baixa"), EdtDiasBaixa);
    poe("LblEDI7", QStringLiteral("EDI7"), EdtEDI7);
    poe("LblTipoCedente", QStringLiteral("Tipo Cedente (Digitos)"), CbxTipoCedente);
    poe("LblLayoutBoleto", QStringLiteral("Layout do Boleto"), CbxLayoutBoleto);
    poe("LblDigitoAgencia", QStringLiteral("Dígito Agência/Cooperativa"), EdtDigitoAgencia);
    poe("LblTipoCobranca", QStringLiteral("Tipo de Cobrança (Santander)"), EdtTipoCobranca);
    poe("LblContaRemessa", QStringLiteral("Conta na Remessa (Sicredi)"), CbxContaRemessa);
    // The 23 fields after Local de Pagamento fill eleven rows and half of another. Without this
    // step the full-width path caption would land on the row of the last field.
    novaLinha();
    auto* caminho = new QHBoxLayout;
    caminho->addWidget(EdtCaminhoRemessa, 1);
    caminho->addWidget(BitBtn1);
    g->addWidget(RotuloCampo(d, "LblCaminhoRemessa", QStringLiteral("Caminho do arquivo de remessa padrao do aplicativo do banco"),
                             EdtCaminhoRemessa),
                 linha++, 0, 1, 4);
    g->addLayout(caminho, linha++, 0, 1, 4);
    g->addWidget(RotuloCampo(d, "LblInstrucoes", QStringLiteral("Instruções:"), MemoInstrucoes), linha++, 0, 1, 4);
    g->addWidget(MemoInstrucoes, linha++, 0, 1, 4);
    auto* caixas = new QHBoxLayout;
    for (QCheckBox* c : {ChkAtivo, ChkProtesto, ChkGeraRemessa})
        caixas->addWidget(c);
    caixas->addStretch();
    g->addLayout(caixas, linha++, 0, 1, 4);
    auto* grupos = new QHBoxLayout;
    grupos->addWidget(RgRegistro);
    grupos->addWidget(RgNomeCliente);
    grupos->addWidget(RgTipoBoleto);
    grupos->addStretch();
    g->addLayout(grupos, linha++, 0, 1, 4);
    // By now linha points past the last used row; that empty row takes the spare height and keeps
    // the fields together at the top.
    g->setRowStretch(linha, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    // The keyboard follows the page from top to bottom, left to right.
    const QList<QWidget*> ordem = {EdtBanco, EdtNome, EdtLocalPgt, EdtCliente, EdtCPFCNPJCedente, EdtAgencia, EdtContaCorrente,
                                   EdtAgenciaCedente, EdtCadastroBanco, EdtCarteira, EdtEspecie, EdtAceite, EdtMoeda, EdtModalidade,
                                   EdtNossoNumero, edtremessa, CbxLayoutRemessa, EdtJuros, EdtMulta, EdtDiasBaixa, EdtEDI7,
                                   CbxTipoCedente, CbxLayoutBoleto, EdtDigitoAgencia, EdtTipoCobranca, CbxContaRemessa,
                                   EdtCaminhoRemessa, BitBtn1, MemoInstrucoes, ChkAtivo,
                                   ChkProtesto, ChkGeraRemessa};
    // Each pair links a field to the one before it, hence the start at 1. A field missing from the
    // list keeps the place Qt gave it at creation.
    for (qsizetype i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    zv::cadastros::aoSair(EdtBanco, [this] { EdtBancoExit(); });
    // The sequence goes back to 0 when left blank, so the field shows the value that would be
    // saved.
    zv::cadastros::aoSair(edtremessa, [this] {
        if (edtremessa->text().trimmed().isEmpty())
            edtremessa->setText(QStringLiteral("0"));
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { zv::protege(this, [this] { BitBtn1Click(); }); });

    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
    // Nothing to print on this screen.
    BtnMdImprimir->setVisible(false);
    // The entries follow the case numbers of MontaConsulta: 0 lists everything, 1 filters by
    // number, 2 by name.
    CmbConsulta->addItems({QStringLiteral("Todos"), QStringLiteral("Codigo"), QStringLiteral("Banco")});
    CmbConsulta->setCurrentIndex(0);
    // The key is the computed column Chave, since a bank number alone may repeat with different
    // current accounts.
    defineCampoChave(QStringLiteral("Chave"));
    defineTitulos({QStringLiteral("Número"), QStringLiteral("Banco"), QStringLiteral("Local de Pagamento")});
    definePermissao(QStringLiteral("15"));
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    // The query brings in the whole bank row, but only its first three columns, the ones with
    // titles, are for the grid; the others feed the data page. Hiding and stretching are applied
    // again after each reset of the model.
    connect(ADOQryConsulta, &QAbstractItemModel::modelReset, this, [this] {
        for (int c = 0; c < ADOQryConsulta->columnCount(); ++c)
            DBGrid1->setColumnHidden(c, c >= 3);
        DBGrid1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    });
    // The page starts locked; inside the constructor this runs the version of this class, which
    // also makes the bank number read-only.
    HabilitaCampos(false);
}

// The base form is prepared first; then the list page is brought forward and filled, and the
// cursor waits in the search field.
void TFrmCdBancos::FormCreate()
{
    TFrmMdCadastro::FormCreate();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    AtualizaConsulta();
    edtConsulta->setFocus();
}

void TFrmCdBancos::Help1Click()
{
    TFrmMdCadastro::Help1Click();
    AbreAjuda(24);
}

// Writes the list query for the chosen filter. The column names are the ones bancoDaLista reads,
// so a new bank field must be added here as well as there. Chave has to remain the last column,
// because Exclui reads the key of the following row from that position. It joins number and
// account: bank 1 with account 4455 gives "1|4455", and a null account gives "1|".
void TFrmCdBancos::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    QString sql = QStringLiteral(
        "SELECT cdBanco AS Numero, nmBanco AS Banco, LocalPgt, Aceite, Carteira, nmCliente, Instrucoes, ContaCorrente, "
        "AgenciaCedente, Especie, cdAgencia, cdMoeda, NossoNumero, cdCodigoBanco, sequencialRemessa, tpBoleto, dsLayoutRemessa, "
        "vlJuros, vlMulta, CPFCNPJCedente, dsModalidade, caminhoRemessaBanco, ativo, semRegistro, emiteProtesto, "
        "tipoNomeClienteBoleto, GeraRemessa, diasBaixa, Edi7, dsTipoCedente, nrLayoutBoleto, dsTipoCobranca, "
        "dsContaRemessa, dsDigitoAgencia, CAST(cdBanco AS VARCHAR(10)) || '|' || COALESCE(ContaCorrente, '') AS Chave FROM Banco ");
    // Declared outside the switch because its SQL is used before the query is prepared and its
    // value is bound afterwards.
    zv::db::FiltroTexto nome;
    switch (campoFiltro) {
    case 1:
        // The number is compared as text, so typing 10 finds banks 10 and 104. Rows of one bank
        // come together, the one without an account first.
        sql += QStringLiteral("WHERE CAST(cdBanco AS VARCHAR(10)) LIKE :texto ORDER BY cdBanco, ContaCorrente NULLS FIRST");
        break;
    case 2:
        nome = zv::db::filtroTexto(QStringLiteral("nmBanco"), QStringLiteral("texto"), texto.left(39), zv::db::Busca::PadraoComecaCom);
        sql += QStringLiteral("WHERE %1 ORDER BY zv_ordem(nmBanco), cdBanco, ContaCorrente NULLS FIRST").arg(nome.sql);
        break;
    default:
        sql += QStringLiteral("ORDER BY cdBanco, ContaCorrente NULLS FIRST");
        break;
    }
    // The parameters can only be bound once the text is prepared, so the filter is tested again
    // below.
    consulta.prepara(sql);
    // Every filter is a prefix match on the typed text (the name's case and accents ignored).
    if (campoFiltro == 1)
        consulta.param(QStringLiteral("texto"), texto.left(39) + QLatin1Char('%'));
    else if (campoFiltro == 2)
        nome.vincula(consulta);
}

QString TFrmCdBancos::chaveAtual() const { return valorAtual(QStringLiteral("Chave")).toString(); }

// Fills the page from the current row of the list without asking the database again, so it shows
// the bank as it was when the list was read. The copy for the save is taken at the end, once the
// fields it reads back are filled; a field set after that point would look like a change made by
// the user.
void TFrmCdBancos::CarregaCampos()
{
    const zv::caixa::DadosBanco b = zv::caixa::bancoDaLista(registroAtual());
    EdtBanco->setText(QString::number(b.cdBanco));
    EdtNome->setText(b.nmBanco);
    EdtLocalPgt->setText(b.LocalPgt);
    EdtAceite->setText(b.Aceite);
    EdtCarteira->setText(b.Carteira);
    EdtCliente->setText(b.nmCliente);
    MemoInstrucoes->setPlainText(b.Instrucoes);
    EdtContaCorrente->setText(b.ContaCorrente);
    EdtAgenciaCedente->setText(b.AgenciaCedente);
    EdtEspecie->setText(b.Especie);
    EdtAgencia->setText(b.cdAgencia);
    EdtMoeda->setText(b.cdMoeda);
    EdtNossoNumero->setText(QString::number(b.NossoNumero));
    EdtCadastroBanco->setText(b.cdCodigoBanco);
    edtremessa->setText(QString::number(b.sequencialRemessa));
    CbxLayoutRemessa->setCurrentText(b.dsLayoutRemessa);
    mostraNumero(EdtJuros, b.vlJuros);
    mostraNumero(EdtMulta, b.vlMulta);
    EdtCPFCNPJCedente->setText(b.CPFCNPJCedente);
    EdtModalidade->setText(b.dsModalidade);
    EdtCaminhoRemessa->setText(b.caminhoRemessaBanco);
    ChkAtivo->setChecked(b.ativo);
    RgRegistro->setItemIndex(b.semRegistro ? 1 : 0);
    ChkProtesto->setChecked(b.emiteProtesto);
    // Only 1 selects the second option; another stored number shows the first.
    RgNomeCliente->setItemIndex(b.tipoNomeClienteBoleto == 1 ? 1 : 0);
    ChkGeraRemessa->setChecked(b.GeraRemessa);
    EdtDiasBaixa->setText(QString::number(b.diasBaixa));
    EdtEDI7->setText(b.Edi7);
    CbxTipoCedente->setCurrentText(b.dsTipoCedente);
    // A stored number outside the box selects nothing instead of a wrong layout. With four
    // entries, 0 to 3 are shown and 4 gives -1.
    CbxLayoutBoleto->setCurrentIndex(b.nrLayoutBoleto >= 0 && b.nrLayoutBoleto < CbxLayoutBoleto->count() ? b.nrLayoutBoleto : -1);
    EdtTipoCobranca->setText(b.dsTipoCobranca);
    // Only "B" selects the second entry, with blanks around it ignored; an empty column or another
    // letter shows the first.
    CbxContaRemessa->setCurrentIndex(b.dsContaRemessa.trimmed() == QLatin1String("B") ? 1 : 0);
    EdtDigitoAgencia->setText(b.dsDigitoAgencia);
    // The slip kind belongs to bank 104 only; another letter leaves the choice as it was.
    const bool caixa = b.cdBanco == 104;
    RgTipoBoleto->setVisible(caixa);
    const int tipo = letrasTipoBoleto.indexOf(b.tpBoleto);
    // The length test matters because indexOf finds an empty string at position 0 and "SI" there
    // as well, which would pass for "S". A single "I" gives 1.
    if (caixa && tipo >= 0 && b.tpBoleto.size() == 1)
        RgTipoBoleto->setItemIndex(tipo);
    ContaCorrenteOriginal = b.ContaCorrente;
    // The copy the save compares with: as read, and as the page shows it (rates to three decimals,
    // a blank counter as 0). Another bank's slip kind is no choice of the page: its save stores "N"
    // over whatever was read.
    copiaCarregada = {b, dadosDaTela()};
    // For bank 1 read with "S", dadosDaTela answers "N"; putting "S" back makes the copy differ
    // from the "N" of the save, so the letter counts as changed.
    if (!caixa)
        copiaCarregada.mostrado.tpBoleto = b.tpBoleto;
}

// The base form goes first and the bank number is settled last, so that the rule for the key
// prevails over the general enabling. Status must already hold its new value when this is called.
void TFrmCdBancos::HabilitaCampos(bool habilita)
{
    TFrmMdCadastro::HabilitaCampos(habilita);
    BitBtn1->setEnabled(habilita);
    // The bank number is the key: typed only for a new row.
    EdtBanco->setReadOnly(!(habilita && Status == Novo));
}

// Gives a new row its starting values: active, the first remittance account choice and both
// counters at 0. The cursor goes to the bank number, and leaving that field decides whether the
// slip kind is shown.
void TFrmCdBancos::NovoRegistro()
{
    ChkAtivo->setChecked(true);
    CbxContaRemessa->setCurrentIndex(0);
    edtremessa->setText(QStringLiteral("0"));
    EdtNossoNumero->setText(QStringLiteral("0"));
    ContaCorrenteOriginal.clear();
    EdtBanco->setFocus();
}

// After the base form has left editing, the current row is loaded again over what was typed, which
// also renews the copy used by the save. With an empty list there is nothing to load.
void TFrmCdBancos::BtnMdCancelarClick()
{
    TFrmMdCadastro::BtnMdCancelarClick();
    if (temRegistroAtual())
        CarregaRegistro();
}

// Acts only on a new row, because for an existing one CarregaCampos has already decided. A blank
// number converts to 0 and hides the group.
void TFrmCdBancos::EdtBancoExit()
{
    // A new row of bank 104 needs its slip kind: the group shows as soon as the number is typed.
    if (Status == Novo)
        RgTipoBoleto->setVisible(EdtBanco->text().trimmed().toInt() == 104);
}

// Reads the number out of the field and writes it back formatted, so that 1.5 and 1.500 end up as
// the same text.
void TFrmCdBancos::formataPercentual(QLineEdit* campo) { mostraNumero(campo, numeroDoCampo(campo)); }

// Puts a chosen folder in the remittance path, and only while the page is being edited. A
// cancelled choice or a refused folder leaves the previous path untouched.
void TFrmCdBancos::BitBtn1Click()
{
    if (!editando())
        return;
    const QString pasta = escolhePasta()(this);
    if (pasta.isEmpty())
        return;
    const QString caminho = QDir::toNativeSeparators(pasta);
    // The chooser can be replaced, so its answer is checked here and not assumed to be an existing
    // folder.
    if (!QFileInfo(pasta).isDir()) {
        zv::mensagens().avisa(QStringLiteral("A pasta escolhida não existe."));
        return;
    }
    // Refused and not shortened: a line edit cuts text at its maximum length, and the cut path
    // would name another folder.
    if (caminho.size() > EdtCaminhoRemessa->maxLength()) {
        zv::mensagens().avisa(QStringLiteral("O caminho escolhido tem mais de %1 caracteres.").arg(EdtCaminhoRemessa->maxLength()));
        return;
    }
    EdtCaminhoRemessa->setText(caminho);
}

// Completes the blank sequence before the general checks see it, and then asks for the slip kind
// of bank 104. The save depends on that last check, because dadosDaTela would turn a missing
// choice into the first kind, "S".
bool TFrmCdBancos::ValidaCampos()
{
    if (edtremessa->text().trimmed().isEmpty())
        edtremessa->setText(QStringLiteral("0"));
    if (!TFrmMdCadastro::ValidaCampos())
        return false;
    if (EdtBanco->text().trimmed().toInt() == 104 && RgTipoBoleto->ItemIndex() < 0) {
        // The group may still be hidden if the number was typed without leaving its field, so it
        // is shown before the warning sends the user to it.
        RgTipoBoleto->setVisible(true);
        zv::mensagens().avisa(QStringLiteral("Escolha o Tipo de Boleto do banco 104!"));
        RgTipoBoleto->setFocus();
        return false;
    }
    return true;
}

// Reads the page into a bank row. It serves both the copy taken by CarregaCampos and the row given
// to the save, so trimming, rounding and blanks read as 0 affect both alike and do not look like
// changes. A field added to the page must be filled there and read here.
zv::caixa::DadosBanco TFrmCdBancos::dadosDaTela() const
{
    zv::caixa::DadosBanco b;
    b.cdBanco = EdtBanco->text().trimmed().toInt();
    b.nmBanco = EdtNome->text().trimmed();
    b.LocalPgt = EdtLocalPgt->text();
    b.Aceite = EdtAceite->text();
    b.Carteira = EdtCarteira->text();
    b.nmCliente = EdtCliente->text();
    b.Instrucoes = MemoInstrucoes->toPlainText().trimmed();
    b.ContaCorrente = EdtContaCorrente->text().trimmed();
    b.AgenciaCedente = EdtAgenciaCedente->text();
    b.Especie = EdtEspecie->text();
    b.cdAgencia = EdtAgencia->text();
    b.cdMoeda = EdtMoeda->text();
    // The bank's own slip number is kept as a 64-bit value, since it may have more digits than an
    // int holds. Blank text converts to 0.
    b.NossoNumero = EdtNossoNumero->text().trimmed().toLongLong();
    b.cdCodigoBanco = EdtCadastroBanco->text();
    b.sequencialRemessa = edtremessa->text().trimmed().toInt();
    // For bank 104 the third option gives mid(2, 1), that is "G"; with nothing chosen, position 0
    // gives "S". Other banks get "N".
    b.tpBoleto = b.cdBanco == 104 ? letrasTipoBoleto.mid(qMax(0, RgTipoBoleto->ItemIndex()), 1) : QStringLiteral("N");
    b.dsLayoutRemessa = CbxLayoutRemessa->currentText();
    b.vlJuros = numeroDoCampo(EdtJuros);
    b.vlMulta = numeroDoCampo(EdtMulta);
    b.CPFCNPJCedente = EdtCPFCNPJCedente->text();
    b.dsModalidade = EdtModalidade->text();
    b.caminhoRemessaBanco = EdtCaminhoRemessa->text();
    b.ativo = ChkAtivo->isChecked();
    b.semRegistro = RgRegistro->ItemIndex() == 1;
    b.emiteProtesto = ChkProtesto->isChecked();
    b.tipoNomeClienteBoleto = qMax(0, RgNomeCliente->ItemIndex());
    b.GeraRemessa = ChkGeraRemessa->isChecked();
    b.diasBaixa = EdtDiasBaixa->text().trimmed().toInt();
    b.Edi7 = EdtEDI7->text();
    b.dsTipoCedente = CbxTipoCedente->currentText();
    // No selection (-1) is read as 0. A stored 9 therefore shows nothing and reads as 0 both at
    // loading and at saving, while the value as read keeps the 9.
    b.nrLayoutBoleto = qMax(0, CbxLayoutBoleto->currentIndex());
    b.dsTipoCobranca = EdtTipoCobranca->text().trimmed();
    b.dsContaRemessa = CbxContaRemessa->currentIndex() == 1 ? QStringLiteral("B") : QStringLiteral("C");
    b.dsDigitoAgencia = EdtDigitoAgencia->text().trimmed();
    return b;
}

// Saves a new or altered bank and answers the key of its row, or an empty QVariant when nothing
// was saved and the user has already been told why.
QVariant TFrmCdBancos::Salva()
{
    const zv::caixa::DadosBanco b = dadosDaTela();
    // Must have the same shape as the Chave column, as in "1|4455", because the key is what
    // identifies the row in the list.
    const QString chave = QString::number(b.cdBanco) + QLatin1Char('|') + b.ContaCorrente;
    const QString metodo = QStringLiteral("TFrmCdBancos.BtnMdSalvarClick");

    if (Status == Novo) {
        // A number already registered: the warning, and the page stays as typed for a correction.
        if (TDAOBanco::bancoCadastrado(db(), b.cdBanco)) {
            zv::mensagens().avisa(zv::caixa::avisoBancoCadastrado());
            EdtBanco->setFocus();
            return {};
        }
        // Another station may register the number between the check above and this insert.
        // incluiBanco then throws, and the failure is handled here.
        try {
            zv::caixa::incluiBanco(db(), b);
        } catch (const std::exception& e) {
            RegistraErro(metodo, zv::detalheDe(e));
            zv::mensagens().avisa(QStringLiteral("Erro ao salvar banco! Motivo: ") + zv::mensagemDe(e));
            // Unlike the warning of a number already registered, this failure drops what was typed
            // and reads the list again.
            BtnMdCancelarClick();
            AtualizaConsulta();
            return {};
        }
        zv::mensagens().informa(QStringLiteral("Inclusão Ok!"));
        return chave;
    }
    try {
        zv::caixa::alteraBanco(db(), copiaCarregada, b);
    } catch (const std::exception& e) {
        // Another station deleted the bank or changed what the user changed: said, and listed again.
        if (trataCopiaVencida(e))
            return {};
        // Reached by failures other than a stale copy: the detail goes to the log, the user gets a
        // general message, and the page returns to the row as loaded.
        RegistraErro(metodo, zv::detalheDe(e));
        zv::mensagens().erro(QStringLiteral("Não foi possível alterar os Dados!!!"));
        BtnMdCancelarClick();
        return {};
    }
    zv::mensagens().informa(QStringLiteral("Alteração Ok!"));
    return chave;
}

// Deletes the current row after a question whose default answer is no. It answers true only when
// another station had already deleted the row, which leaves the new listing to the caller. After a
// successful deletion it has refreshed the screen itself and answers false, as it does for a
// refusal or a failure.
bool TFrmCdBancos::Exclui()
{
    if (!zv::mensagens().perguntaPadrao(QStringLiteral("Confirma a exclusão deste Banco?"), zv::Mensagens::Botao::Nao))
        return false;
    // The key comes from the list row and not from the fields, and it needs both parts, because
    // the same number may have other rows with other accounts.
    const int codigo = valorAtual(QStringLiteral("Numero")).toInt();
    const QString conta = valorAtual(QStringLiteral("ContaCorrente")).toString();
    // The row that follows (the first one when the last is deleted) is shown afterwards.
    const int linha = linhaAtual();
    // Taken before the deletion, while the positions still hold. With five rows, deleting position
    // 2 keeps the key at position 3; deleting position 4 leaves an invalid value, which later
    // leads to the first row.
    const QVariant seguinte = linha + 1 < ADOQryConsulta->rowCount()
                                  ? ADOQryConsulta->data(ADOQryConsulta->index(linha + 1, ADOQryConsulta->columnCount() - 1))
                                  : QVariant();
    bool excluido = false;
    try {
        excluido = zv::caixa::excluiBanco(db(), codigo, conta, valorAtual(QStringLiteral("Banco")).toString())
                   == zv::caixa::Exclusao::Excluido;
        // A bank still in use comes back as a result, not as an exception, so it is logged here;
        // the user then gets the same message as for a failure.
        if (!excluido)
            RegistraErro(QStringLiteral("TFrmCdBancos.BtnMdExcluirClick"),
                         QStringLiteral("Banco %1 ainda nomeado por contas, cheques, boletos ou retornos: exclusão recusada").arg(codigo));
    } catch (const zv::db::CopiaVencida& e) {
        // Deleted by another station since the list was read: said so, and listed again.
        zv::mensagens().avisa(e.mensagem());
        return true;
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmCdBancos.BtnMdExcluirClick"), zv::detalheDe(e));
    }
    if (!excluido) {
        zv::mensagens().erro(QStringLiteral("Não é possível excluir este Banco!"));
        return false;
    }
    zv::mensagens().informa(QStringLiteral("Banco excluído com sucesso!"));
    // Buttons and Status return to the resting state before the list is read again and the fields
    // are locked, since HabilitaCampos looks at Status.
    TrataBotoesPadrao(this, Padrao);
    Status = Padrao;
    AtualizaConsulta(seguinte);
    if (!seguinte.isValid())
        BtnMdPrimeiroClick();
    // When the last bank of the list was deleted there is no current row, and loading is skipped.
    if (temRegistroAtual())
        CarregaRegistro();
    HabilitaCampos(false);
    EdtBanco->setFocus();
    return false;
}

#include "moc_CdBancos.cpp"
