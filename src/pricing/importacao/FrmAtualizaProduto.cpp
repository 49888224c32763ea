/*
 * Screen that updates the product register from a text file. The constructor builds the controls
 * and fills the four default combos from the database, each showing its code in a read-only field
 * beside it. BtnAtualizarClick() then checks the input, opens the file, looks for missing tax
 * classifications and only after that starts the import, which reports its progress to the bar.
 * The defaults travel to the import as codes read from those fields, not from the combos.
 */
#include "pricing/importacao/FrmAtualizaProduto.h"

#include "pricing/importacao/ImportaProdutos.h"

#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdCadastro.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Erro.h"
#include "platform/core/Pastas.h"
#include "platform/db/Relogio.h"
#include "platform/ui/CursorEspera.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <optional>

namespace zv::precos {

namespace {

// A default choice: its combo, filled once, shows the code of the chosen name in its field.
void ligaPadrao(QComboBox* combo, QLineEdit* codigo, const QList<importacao::OpcaoPadrao>& opcoes)
{
    for (const importacao::OpcaoPadrao& o : opcoes)
        combo->addItem(o.nome, o.codigo);
    // Adding to an empty combo selects its first entry. This takes it back, so a default is used
    // only if the user chose it.
    combo->setCurrentIndex(-1);
    // Connected after filling, so the selection changes above write nothing and the code field
    // starts empty. Going back to no choice empties it again.
    QObject::connect(combo, &QComboBox::currentIndexChanged, codigo, [combo, codigo](int i) {
        codigo->setText(i < 0 ? QString() : QString::number(combo->itemData(i).toInt()));
    });
}

// Read-only, because the import takes the code from this field: it must not differ from the entry
// chosen in the combo.
QLineEdit* campoCodigo(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setMaximumWidth(70);
    return e;
}

} // namespace

// The dialog is a static function object returned by reference, so it can be replaced for the
// whole program. An empty result means cancelled.
TFrmAtualizaProd::EscolheArquivo& TFrmAtualizaProd::escolheArquivo()
{
    static EscolheArquivo f = [](QWidget* pai, const QString& inicial) {
        return QFileDialog::getOpenFileName(pai, QStringLiteral("Selecione o local do arquivo Produtos.txt"), inicial,
                                            QStringLiteral("Documentos de Texto *.txt (*.txt)"));
    };
    return f;
}

// The order matters near the end: the combos are filled and the buttons wired once all controls
// exist, and cria() comes last.
TFrmAtualizaProd::TFrmAtualizaProd(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmAtualizaProd"));
    setWindowTitle(QStringLiteral("Atualização do cadastro de produto"));
    auto* raiz = new QVBoxLayout(this);

    auto* aviso = new QLabel(QStringLiteral("  Atenção!!!  Digite os códigos alternativos para grupo, fornecedor,\r"
                                            "  fabricantes e alíquota. \r"
                                            "  Este códigos alternativos servem para a inclusão dos novos produtos\r"
                                            "  no seu cadastro e caso o grupo, fornecedor ou fabricante ainda\r"
                                            "  não esteja cadastrado neste sistema estes códigos ficarão provisoria-\r"
                                            "  mente no cadastro dos produtos incluidos nesta atualização.")
                                 .replace(QLatin1Char('\r'), QLatin1Char('\n')),
                             this);
    aviso->setObjectName(QStringLiteral("LblAtencao"));
    // A label paints no background by default, so the highlight colour set below would not show
    // without this.
    aviso->setAutoFillBackground(true);
    QPalette paleta = aviso->palette();
    paleta.setColor(QPalette::Window, palette().color(QPalette::Highlight));
    paleta.setColor(QPalette::WindowText, Qt::white);
    aviso->setPalette(paleta);
    raiz->addWidget(aviso);

    EdtArquivo = new QLineEdit(this);
    EdtArquivo->setObjectName(QStringLiteral("EdtArquivo"));
    raiz->addWidget(RotuloCampo(this, "LblArquivo", QStringLiteral("Selecione o local do arquivo Produtos.txt"), EdtArquivo));
    BtnArquivo = BotaoTela(this, "BtnArquivo", QStringLiteral("..."));
    BtnArquivo->setToolTip(QStringLiteral("Selecione o local do arquivo Produtos.txt"));
    BtnArquivo->setMaximumWidth(32);
    auto* linhaArquivo = new QHBoxLayout;
    linhaArquivo->addWidget(EdtArquivo);
    linhaArquivo->addWidget(BtnArquivo);
    raiz->addLayout(linhaArquivo);

    // BtnAtualizarClick() casts the chosen index to importacao::ModoAtualizacao, so the captions
    // must keep the order of that enum.
    RgAtualizar = new TGrupoOpcoes(QStringLiteral("RgAtualizar"), QStringLiteral("Atualizar por:"),
                                   {QStringLiteral("Código"), QStringLiteral("Código de barras"), QStringLiteral("Referência"),
                                    QStringLiteral("Descrição")},
                                   this, Qt::Horizontal, 2);
    RgAtualizar->setItemIndex(0);
    raiz->addWidget(RgAtualizar);

    // The four required defaults, direct children of one panel for the required-field check.
    auto* padroes = new QWidget(this);
    // BtnAtualizarClick() finds the panel by this name, so the two must change together.
    padroes->setObjectName(QStringLiteral("PnlPadroes"));
    auto* grade = new QGridLayout(padroes);
    grade->setContentsMargins(0, 0, 0, 0);
    // Builds one row of the grid. The last two parameters are references to the member pointers,
    // so the call itself sets members such as CbxGrupo and EdtCdGrupo.
    const auto linhaPadrao = [&](int linha, const char* nomeCombo, const char* nomeCodigo, const QString& rotulo,
                                 QComboBox*& combo, QLineEdit*& codigo) {
        combo = new QComboBox(padroes);
        combo->setObjectName(QString::fromLatin1(nomeCombo));
        combo->setMinimumWidth(300);
        MarcaObrigatorio(combo);
        codigo = campoCodigo(padroes, nomeCodigo);
        grade->addWidget(RotuloCampo(padroes, "", rotulo, combo), linha, 0);
        grade->addWidget(combo, linha, 1);
        grade->addWidget(codigo, linha, 2);
    };
    linhaPadrao(0, "CbxGrupo", "EdtCdGrupo", QStringLiteral("Grupo "), CbxGrupo, EdtCdGrupo);
    linhaPadrao(1, "CbxFabricante", "EdtCdFabricante", QStringLiteral("Fabricante"), CbxFabricante, EdtCdFabricante);
    linhaPadrao(2, "CbxFornecedor", "EdtCdFornecedor", QStringLiteral("Fornecedor"), CbxFornecedor, EdtCdFornecedor);
    linhaPadrao(3, "CbxSubGrupo", "EdtCdSubGrupo", QStringLiteral("SubGrupo"), CbxSubGrupo, EdtCdSubGrupo);
    EdtAliquota = new QLineEdit(padroes);
    EdtAliquota->setObjectName(QStringLiteral("EdtAliquota"));
    // Together with the length test in BtnAtualizarClick() this lets through exactly two
    // characters. "7 " fits the field but is trimmed to "7" and refused.
    EdtAliquota->setMaxLength(2);
    EdtAliquota->setMaximumWidth(70);
    grade->addWidget(RotuloCampo(padroes, "LblAliquota", QStringLiteral("Alíquota"), EdtAliquota), 4, 0);
    grade->addWidget(EdtAliquota, 4, 1, Qt::AlignLeft);
    MarcaRotulosObrigatorios(padroes);
    raiz->addWidget(padroes);

    ChkImpostosCompra = new QCheckBox(QStringLiteral("Atualizar os impostos referentes a compra"), this);
    ChkImpostosCompra->setObjectName(QStringLiteral("ChkImpostosCompra"));
    ChkImpostosCompra->setToolTip(QStringLiteral("Atualizar também os impostos referentes a compra dos produtos"));
    // Nothing of the import reads it: shown, off, as the file carries no purchase taxes of its own.
    ChkImpostosCompra->setEnabled(false);
    raiz->addWidget(ChkImpostosCompra);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    raiz->addWidget(ProgressBar1);
    BtnAtualizar = BotaoTela(this, "BtnAtualizar", QStringLiteral("&Atualizar"));
    BtnAtualizar->setToolTip(QStringLiteral("Atualiza o casdastro de produto"));
    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    BtnSair->setToolTip(QStringLiteral("Fecha este formulário"));
    raiz->addLayout(LinhaBotoes({BtnAtualizar, BtnSair}));

    // The choices are read once, when the screen is created; a group or supplier registered later
    // appears when the screen is created again. Manufacturers and suppliers come from the same
    // function, told apart by its flag.
    ligaPadrao(CbxGrupo, EdtCdGrupo, importacao::gruposPadrao(db()));
    ligaPadrao(CbxFabricante, EdtCdFabricante, importacao::fornecedoresPadrao(db(), true));
    ligaPadrao(CbxFornecedor, EdtCdFornecedor, importacao::fornecedoresPadrao(db(), false));
    ligaPadrao(CbxSubGrupo, EdtCdSubGrupo, importacao::subGruposPadrao(db()));

    connect(BtnArquivo, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnArquivoClick(); }));
    connect(BtnAtualizar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnAtualizarClick(); }));
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    cria();
}

// The dialog starts from the path already in the field, or from Produtos.txt in the program folder
// if the field is empty. Cancelling leaves the field as it was.
void TFrmAtualizaProd::BtnArquivoClick()
{
    const QString inicial = EdtArquivo->text().isEmpty() ? QDir(zv::pastas::programa()).filePath(QStringLiteral("Produtos.txt"))
                                                         : EdtArquivo->text();
    const QString escolhido = escolheArquivo()(this, inicial);
    if (!escolhido.isEmpty())
        EdtArquivo->setText(escolhido);
}

// Runs the checks one by one, and each failure shows its message and returns. importa() is reached
// only when all have passed, so a refused input changes nothing in the register.
void TFrmAtualizaProd::BtnAtualizarClick()
{
    const QString aliquota = EdtAliquota->text().trimmed();
    if (aliquota.isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Informe um código da aliquota padrão!"));
        EdtAliquota->setFocus();
        return;
    }
    if (aliquota.size() == 1) {
        zv::mensagens().avisa(QStringLiteral("Informe o código da aliquota com dois digitos!"));
        EdtAliquota->setFocus();
        return;
    }
    if (!zv::mensagens().pergunta(QStringLiteral("Deseja atualizar o cadastro de produto através do arquivo? Certifique-se de que o "
                                                 "arquivo encontra-se no local apropriado!")))
        return;
    if (!CamposObrigatorios(findChild<QWidget*>(QStringLiteral("PnlPadroes"))))
        return;

    // Nothing to read is no update: a path naming no file, or a file without a product line, is
    // refused by name before anything is written (never told "Atualização OK!").
    const QString caminho = EdtArquivo->text().trimmed();
    if (caminho.isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Selecione o arquivo de produtos a importar!"));
        EdtArquivo->setFocus();
        return;
    }
    if (!QFileInfo(caminho).isFile()) {
        zv::mensagens().avisa(QStringLiteral("Arquivo não encontrado: %1").arg(caminho));
        EdtArquivo->setFocus();
        return;
    }
    // Optional because the file is opened inside the try block but used long after it. The wait
    // cursor lives only in that block, so it is destroyed before an error message is shown.
    std::optional<importacao::ArquivoProdutos> arquivo;
    try {
        zv::CursorEspera espera;
        arquivo.emplace(importacao::ArquivoProdutos::abre(caminho));
    } catch (const std::exception& e) {
        zv::mensagens().erro(zv::mensagemDe(e));
        return;
    }
    if (arquivo->linhas() == 0) {
        zv::mensagens().avisa(QStringLiteral("O arquivo %1 não tem nenhuma linha de produto.").arg(caminho));
        EdtArquivo->setFocus();
        return;
    }
    // Checked for the whole file before the import: one missing classification stops everything,
    // and the message lists the missing codes one per line.
    const QStringList ausentes = importacao::classificacoesAusentes(db(), *arquivo);
    if (!ausentes.isEmpty()) {
        zv::mensagens().erro(QStringLiteral("As Classificações Fiscais dos códigos abaixo não estão cadastradas, favor efetuar o "
                                            "cadastro antes de atualizar: \n") +
                             ausentes.join(QLatin1Char('\n')));
        return;
    }

    // toInt() turns an empty field into 0, so these lines rely on the required-field check made
    // above.
    importacao::PadroesImportacao padroes;
    padroes.grupo = EdtCdGrupo->text().toInt();
    padroes.fabricante = EdtCdFabricante->text().toInt();
    padroes.fornecedor = EdtCdFornecedor->text().toInt();
    padroes.subGrupo = EdtCdSubGrupo->text().toInt();
    padroes.aliquota = aliquota;
    // Qt shows a range of 0 to 0 as an endless busy bar, so the maximum is at least 1. A file of
    // 250 lines gives 0 to 250, one step per line.
    ProgressBar1->setRange(0, std::max<int>(1, int(arquivo->linhas())));
    ProgressBar1->setValue(0);
    try {
        zv::CursorEspera espera;
        // With no mode chosen the index -1 becomes 0, the first caption, "Código". The user's
        // company type and code and the current date go along as plain values, so the import needs
        // nothing from this screen but the progress callback.
        importacao::importa(db(), *arquivo, static_cast<importacao::ModoAtualizacao>(std::max(0, RgAtualizar->ItemIndex())), padroes,
                            EstadoLogin().tpEmpresa, zv::db::Relogio::agoraEstacao().date(), EstadoLogin().codigoUsuario(),
                            [this](int escritas) {
                                // The bar moves line by line; painted now, as the import holds the
                                // event loop until it ends.
                                ProgressBar1->setValue(escritas);
                                ProgressBar1->repaint();
                            });
    } catch (const std::exception& e) {
        // The bar is filled after a failure as well, so a full bar doesn't mean success; the
        // message tells which it was.
        ProgressBar1->setValue(ProgressBar1->maximum());
        zv::mensagens().erro(zv::mensagemDe(e));
        return;
    }
    // Set by hand, so the bar ends full whatever count the import reported last.
    ProgressBar1->setValue(ProgressBar1->maximum());
    zv::mensagens().informa(QStringLiteral("Atualização OK!"));
}

} // namespace zv::precos

#include "moc_FrmAtualizaProduto.cpp"
