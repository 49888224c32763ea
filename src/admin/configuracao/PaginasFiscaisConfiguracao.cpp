// The configuration pages with more than the column table: document numbering, the accountant,
// the logo and the technician's NF-e/NFS-e settings.
#include "admin/configuracao/FerramentasConfiguracao.h"
#include "admin/configuracao/PaginasConfiguracao.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoFixo.h"
#include "frame/forms/TelaMdi.h"
#include "frame/shell/LimiteTentativas.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Erro.h"
#include "platform/nfe/NfeUtil.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QBoxLayout>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace zv::admin::configuracao;

// Adds a row per document counter to the "Numeração" group of its section; counters of the same
// section share the box because grupo returns the existing one. These controls are not in the
// column index, so carregaCampo does not fill them, but estado reads them by name.
void TPaginasConfiguracao::montaContadores()
{
    for (const Contador& k : contadores()) {
        QWidget* alvo = grupo(k.secao, QStringLiteral("Numeração"));
        auto* linha = new QWidget(alvo);
        auto* h = new QHBoxLayout(linha);
        h->setContentsMargins(0, 0, 0, 0);
        auto* caixa = new QCheckBox(k.legenda, linha);
        caixa->setObjectName(k.caixa);
        auto* edit = new QLineEdit(linha);
        edit->setObjectName(k.edit);
        // The NFC-e counter takes up to 8 digits, so at most 99999999; the others take 9.
        edit->setMaxLength(k.secao == SNFCe ? 8 : 9);
        edit->setMaximumWidth(110);
        // The box starts unchecked and toggled fires only on a change, so the closed state has to
        // be set by hand here.
        edit->setEnabled(false);
        AplicaFiltro(edit, Filtro::SoDigito);
        h->addWidget(caixa);
        h->addWidget(edit);
        // Stays null for the other sections; the handler below copies the pointer and must test it
        // before use.
        QComboBox* serie = nullptr;
        if (k.secao == SNFCe) {
            serie = new QComboBox(linha);
            serie->setObjectName(QStringLiteral("CbxSerie"));
            serie->addItems({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"),
                             QStringLiteral("05"), QStringLiteral("06")});
            // Undoes the automatic selection of "01", so no series counts as chosen until the user
            // picks one.
            serie->setCurrentIndex(-1);
            serie->setEnabled(false);
            serie->setToolTip(QStringLiteral("Série"));
            h->addWidget(new QLabel(QStringLiteral("Série"), linha));
            h->addWidget(serie);
        }
        h->addStretch(1);
        // The empty caption gives the row the full width, since the check box already names the
        // counter.
        adicionaLinha(alvo, {}, linha);
        // The number (and the NFC-e series) opens with its box; turning it off clears them.
        connect(caixa, &QCheckBox::toggled, m_tela, zv::guardado(m_tela, [edit, serie](bool on) {
                    edit->setEnabled(on);
                    // estado reads a box even when it is disabled, so a number left behind would
                    // still be reported.
                    if (!on)
                        edit->clear();
                    if (serie) {
                        serie->setEnabled(on);
                        if (!on)
                            serie->setCurrentIndex(-1);
                    }
                }));
    }
}

// Builds the accountant's fields from their own table, in the untitled group of the section. The
// length limits refer to the Contabilista table, not to Configuracao, and the controls are reached
// by object name because they are not in the column index.
void TPaginasConfiguracao::montaContabilista()
{
    QWidget* alvo = grupo(SContabilista, {});
    for (const CampoContabilista& k : camposContabilista()) {
        auto* e = new QLineEdit(alvo);
        e->setObjectName(k.controle);
        limitaAColuna(e, QStringLiteral("Contabilista"), k.coluna, k.largura);
        // The document filter wins when a field carries both flags; a field with neither accepts
        // free text.
        if (k.documento)
            AplicaFiltro(e, Filtro::Documento);
        else if (k.digitos)
            AplicaFiltro(e, Filtro::SoDigito);
        adicionaLinha(alvo, k.legenda, e, QStringLiteral("Lbl") + e->objectName());
        // State and city are not in the table, so they are slotted in after the neighbourhood row.
        // They depend on that row: without a DSBAIRRO entry the two lists and the hidden code
        // would not be created.
        if (k.coluna == QLatin1String("DSBAIRRO")) {
            auto* uf = new QComboBox(alvo);
            uf->setObjectName(QStringLiteral("CbxUF_Cont"));
            adicionaLinha(alvo, QStringLiteral("UF"), uf, QStringLiteral("LblUF_Cont"));
            auto* cidade = new QComboBox(alvo);
            cidade->setObjectName(QStringLiteral("CbxCidade_Cont"));
            // Editable so that a city missing from the list can be typed; NoInsert keeps the typed
            // name from becoming an item.
            cidade->setEditable(true);
            cidade->setInsertPolicy(QComboBox::NoInsert);
            adicionaLinha(alvo, QStringLiteral("Cidade"), cidade, QStringLiteral("LblCidade_Cont"));
            // Has no row on the page. It is named and parented to the group so that the code can
            // be set and read like the visible fields.
            auto* cod = new QLineEdit(alvo);
            cod->setObjectName(QStringLiteral("EdtCodMun_Cont"));
            limitaAColuna(cod, QStringLiteral("Contabilista"), QStringLiteral("COD_MUN"));
            cod->hide();
        }
    }
}

// Completes the logo group with the path, the buttons and the picture. It must run after
// montaCampos, because the label for the picture is made there and fetched here by its column.
void TPaginasConfiguracao::montaLogo()
{
    QWidget* alvo = grupo(SMarpo, QStringLiteral("Logo"));
    auto* caminho = new QLineEdit(alvo);
    caminho->setObjectName(QStringLiteral("EdtLogoMarca"));
    fixaCampo(caminho);
    auto* selecionar = new QPushButton(QStringLiteral("Selecionar imagem"), alvo);
    selecionar->setObjectName(QStringLiteral("BtBtnLogoMarca"));
    auto* limpar = new QPushButton(QStringLiteral("Limpar"), alvo);
    limpar->setObjectName(QStringLiteral("BtnLimpar"));
    limpar->setToolTip(QStringLiteral("Deleta a imagem da Logomarca."));
    auto* botoes = new QWidget(alvo);
    auto* h = new QHBoxLayout(botoes);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(selecionar);
    h->addWidget(limpar);
    h->addStretch(1);
    adicionaLinha(alvo, QStringLiteral("Arquivo"), caminho, QStringLiteral("LblLogoMarca"));
    adicionaLinha(alvo, {}, botoes);
    // The picture itself (built from the column table) moves into this group.
    QWidget* logo = controleDaColuna(QStringLiteral("LogoMarca"));
    // Adding the row places the label below the buttons over the full width, and the layout makes
    // it a child of this group if it was in another.
    static_cast<QFormLayout*>(alvo->layout())->addRow(logo);
    // Matches m_logoVisivel, which starts false; defineLogo shows the label once there is a
    // picture.
    logo->hide();

    connect(selecionar, &QPushButton::clicked, m_tela, zv::guardado(m_tela, [this, caminho] {
                const QString arquivo = QFileDialog::getOpenFileName(m_tela, QStringLiteral("Selecionar imagem"), {},
                                                                     QStringLiteral("Imagens (*.gif *.jpg *.jpeg *.bmp *.ico)"));
                caminho->setText(arquivo);
                QFile f(arquivo);
                if (!f.open(QIODevice::ReadOnly))
                    throw zv::Erro(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(arquivo));
                // The size is tested before anything is read into memory. A file of exactly
                // 1048576 bytes passes and one byte more is refused. On refusal only the path is
                // cleared, so the logo already set stays.
                if (f.size() > 1024 * 1024) {
                    zv::mensagens().avisa(QStringLiteral("A logomarca excedeu o tamanho de 1mb."));
                    caminho->clear();
                    return;
                }
                const QByteArray bytes = f.readAll();
                // Decoding comes first, so a file that is not a picture ends in an error before
                // the current logo is touched. The decoded image is also the source of the bitmap
                // below.
                QImage img;
                if (!img.loadFromData(bytes))
                    throw zv::Erro(QStringLiteral("O arquivo \"%1\" não é uma imagem.").arg(arquivo));
                // A JPEG is kept as chosen; any other picture is stored as a bitmap.
                const QString sufixo = QFileInfo(arquivo).suffix().toLower();
                // The suffix decides, not the content; it was lower-cased, so "FOTO.JPG" counts as
                // a JPEG and keeps its original bytes without being compressed again.
                if (sufixo == QLatin1String("jpg") || sufixo == QLatin1String("jpeg")) {
                    defineLogo(bytes);
                } else {
                    QByteArray bmp;
                    // The buffer writes straight into bmp, which is why it must be open for
                    // writing before the image is saved and why bmp can be handed on right after.
                    QBuffer saida(&bmp);
                    saida.open(QIODevice::WriteOnly);
                    img.save(&saida, "BMP");
                    defineLogo(bmp);
                }
            }));
    // Hiding is enough to drop the logo from estado; the path box keeps its text.
    connect(limpar, &QPushButton::clicked, m_tela, zv::guardado(m_tela, [this] { escondeLogo(); }));
}

// Adds what the column table does not hold: the certificate button and the password boxes that
// release the protected fields. It looks up several controls by name and uses them unchecked, so
// montaCampos must have created them. The handlers here only open fields; none of them closes one
// again.
void TPaginasConfiguracao::montaTecnico()
{
    QWidget* nfe = grupo(SNFe, QStringLiteral("NF-e"));
    auto* cert = new QPushButton(QStringLiteral("..."), nfe);
    cert->setObjectName(QStringLiteral("BtnCertificado"));
    cert->setMaximumWidth(40);
    cert->setToolTip(QStringLiteral("Escolher o certificado digital"));
    adicionaLinha(nfe, QStringLiteral("Certificado"), cert, QStringLiteral("LblCertificado"));
    // The certificate's name and serial come from the chosen file; the name opens with the
    // technician's password.
    for (const char* nome : {"EdtCertificado", "EdtNrSerieCertificado"})
        fixaCampo(w(QLatin1String(nome)), Qt::ClickFocus);
    // This box and the one for NFS-e are separate: each releases the fields of its own section.
    auto* senha = new QLineEdit(nfe);
    senha->setObjectName(QStringLiteral("EdtSenha"));
    senha->setMaxLength(8);
    senha->setEchoMode(QLineEdit::Password);
    senha->setToolTip(QStringLiteral("Solicite a chave por telefone ao suporte."));
    adicionaLinha(nfe, QStringLiteral("Chave para alteração"), senha, QStringLiteral("LblSenha"));

    QWidget* nfse = grupo(SNFSe, QStringLiteral("NFS-e"));
    auto* senha2 = new QLineEdit(nfse);
    senha2->setObjectName(QStringLiteral("EdtSenha2"));
    senha2->setMaxLength(8);
    senha2->setEchoMode(QLineEdit::Password);
    senha2->setToolTip(QStringLiteral("Solicite a chave por telefone ao suporte."));
    adicionaLinha(nfse, QStringLiteral("Chave para alteração"), senha2, QStringLiteral("LblSenha2"));

    connect(cert, &QPushButton::clicked, m_tela, zv::guardado(m_tela, [this] {
                // NFC-e issued offline are signed again on sending: a new certificate strands them.
                bool offline = false;
                // When the query fails it is unknown whether offline notes exist, so the change of
                // certificate stops here rather than going on without the warning.
                try {
                    offline = zv::admin::ExisteNFCeOffline(TTelaMdi::db());
                } catch (const std::exception&) {
                    zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao,
                                           QStringLiteral("Ocorreu algum erro ao tentar selecionar as NFC-e offlines."),
                                           QStringLiteral("Informação"));
                    return;
                }
                // The question is asked only when offline notes were found; answering no leaves
                // the certificate as it was.
                if (offline
                    && !zv::mensagens().pergunta(QStringLiteral("Existe(m) NFC-e offLine, com a troca do certificado não será "
                                                                "possível envia-las para a SEFAZ. Deseja alterar o certificado "
                                                                "mesmo assim?")))
                    return;
                // The NF-e component offers the certificates it can sign with.
                if (const auto escolhido = zv::nfe::criaNfeUtil()->EscolherCertificado(m_tela)) {
                    // Name and serial number are written together so that both describe the same
                    // certificate. When nothing is chosen, neither box changes.
                    w<QLineEdit>(QStringLiteral("EdtCertificado"))->setText(escolhido->nome);
                    w<QLineEdit>(QStringLiteral("EdtNrSerieCertificado"))->setText(escolhido->numeroSerie);
                }
            }));
    // Too many refused technician passwords make both boxes wait, as the supervisor release does.
    auto* aguarde = new QLabel(nfe);
    aguarde->setObjectName(QStringLiteral("LblAguardeSenha"));
    auto* aguarde2 = new QLabel(nfse);
    aguarde2->setObjectName(QStringLiteral("LblAguardeSenha2"));
    for (QLabel* l : {aguarde, aguarde2}) {
        l->setWordWrap(true);
        l->setStyleSheet(QStringLiteral("color: #9c1c1c;"));
    }
    // With no caption the message takes the full width of the form, which leaves room for it to
    // wrap.
    adicionaLinha(nfe, QString(), aguarde);
    adicionaLinha(nfse, QString(), aguarde2);
    // One object holds both boxes and both labels, so the two sections share the same wait. It has
    // to exist before the handlers below run, as they call it after a refusal.
    m_esperaTecnico = new TEsperaTentativas(zv::admin::limiteSenhaTecnico(), {senha, senha2}, {aguarde, aguarde2}, m_tela);
    // A refused password is cleared, so leaving the other boxes does not try it again.
    const auto confere = [this](QLineEdit* campo) {
        // An empty, read-only or disabled box returns false without a try being made. This matters
        // because the NF-e check also runs when the e-mail boxes are left, usually with no
        // password typed.
        if (campo->text().isEmpty() || campo->isReadOnly() || !campo->isEnabled())
            return false;
        if (zv::admin::confereSenhaTecnico(campo->text()))
            return true;
        campo->clear();
        // Called right after the refusal, so that a wait it may have caused shows at once in both
        // sections.
        m_esperaTecnico->acompanha();
        return false;
    };
    // Releases the NF-e fields once the password is accepted. The accepted password stays in its
    // box, so leaving one of the linked boxes again repeats the check and the release, with the
    // same result.
    const auto destravaNFe = [this, senha, confere] {
        if (!confere(senha))
            return;
        auto* certificado = w<QLineEdit>(QStringLiteral("EdtCertificado"));
        // Only the certificate's name is opened for typing; the serial number box is left alone
        // and is filled by the certificate button.
        travaTexto(certificado, false);
        for (const char* nome : {"RgTpAmbiente", "BtnCertificado", "cbbDllEnvioNF"})
            w(QLatin1String(nome))->setEnabled(true);
    };
    // Leaving an e-mail box also tries the password in EdtSenha, since the handler reads that box
    // whichever one sent the signal. The signal comes on Enter as well as on loss of focus.
    for (const char* nome : {"EdtSenha", "EdtEnviaEmail", "EdtSenhaEmail"})
        connect(w<QLineEdit>(QLatin1String(nome)), &QLineEdit::editingFinished, m_tela, zv::guardado(m_tela, destravaNFe));
    // The NFS-e password opens just the environment and provider lists of its section; the NF-e
    // fields keep their state.
    connect(senha2, &QLineEdit::editingFinished, m_tela, zv::guardado(m_tela, [this, senha2, confere] {
                if (!confere(senha2))
                    return;
                w(QStringLiteral("cbxAmbienteNFs"))->setEnabled(true);
                w(QStringLiteral("cbxProvedorNFSe"))->setEnabled(true);
            }));
    // A wait left by refusals on an earlier opening goes on.
    m_esperaTecnico->acompanha();
}
