/*
 * Builds the dialog for a new help-desk ticket, checks what was typed and sends it to the service.
 * A picture is read into GImageBase64 as a data URI while its path stands in InputImage; the
 * change of that path swaps the load and remove buttons, so text and data have to change in a
 * fixed order. ticket() turns the fields into a record or a warning, and TTicketClient sends the
 * record. The event log, the closing and the caller's refresh follow, in that order, once the
 * service has accepted.
 */
#include "makerlink/chamados/FormNewTicket.h"

#include "frame/data/LogEventos.h"
#include "frame/session/EstadoLogin.h"
#include "makerlink/chamados/Clients.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// Counted in UTF-16 units, as QString::size() does: a character outside the basic plane takes two
// of the 1000.
constexpr int LimiteMensagem = 1000;

QLabel* rotulo(const QString& texto, QWidget* campo, QWidget* pai)
{
    auto* l = new QLabel(texto, pai);
    l->setBuddy(campo);
    return l;
}

} // namespace

TFormNewTicket::TFormNewTicket(QWidget* parent, std::function<void()> atualizaLista)
    : QDialog(parent)
    , m_atualizaLista(std::move(atualizaLista))
{
    setObjectName(QStringLiteral("FormNewTicket"));
    setWindowTitle(QStringLiteral("Ticket"));

    auto* titulo = new QLabel(QStringLiteral("Enviar um ticket"), this);
    titulo->setObjectName(QStringLiteral("LblTitulo"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.5);
    titulo->setFont(f);
    auto* obrigatorios = new QLabel(QStringLiteral("Campos obrigatórios estão marcados com *"), this);

    InputRequestType = new QComboBox(this);
    InputRequestType->setObjectName(QStringLiteral("InputRequestType"));
    InputRequestType->addItems(zv::chamados::tiposSolicitacao());
    // A kind is chosen from the start, and ticket() sends this row number as it is, so the items
    // must keep the order of tiposSolicitacao().
    InputRequestType->setCurrentIndex(0);
    InputEmail = new QLineEdit(this);
    InputEmail->setObjectName(QStringLiteral("InputEmail"));
    InputEmail->setPlaceholderText(QStringLiteral("ex: contato@empresa.com.br"));
    InputPhone = new QLineEdit(this);
    InputPhone->setObjectName(QStringLiteral("InputPhone"));
    // Each 9 asks for a digit, but ticket() does not test the mask, so the phone may stay empty.
    // Filled in, as (00) 00000-0000, it has the 15 characters of the limit below.
    InputPhone->setInputMask(QStringLiteral("(99) 99999-9999;_"));
    InputPhone->setMaxLength(15);
    InputName = new QLineEdit(this);
    InputName->setObjectName(QStringLiteral("InputName"));
    InputName->setPlaceholderText(QStringLiteral("ex: Pedro"));
    InputSubject = new QLineEdit(this);
    InputSubject->setObjectName(QStringLiteral("InputSubject"));
    InputSubject->setPlaceholderText(QStringLiteral("ex: Dúvida sobre ..."));
    InputImage = new QLineEdit(this);
    InputImage->setObjectName(QStringLiteral("InputImage"));
    // The path is set by code alone; textChanged still fires for it, and InputImageChange()
    // depends on that.
    InputImage->setReadOnly(true);
    InputImage->setFrame(false);
    InputImage->setAlignment(Qt::AlignCenter);
    InputImage->setPlaceholderText(QStringLiteral("sem imagem selecionada"));
    InputImage->setFocusPolicy(Qt::NoFocus);
    BtnLoadImage = new QPushButton(QStringLiteral("Carregar Imagem"), this);
    BtnLoadImage->setObjectName(QStringLiteral("BtnLoadImage"));
    BtnRemoveImage = new QPushButton(QStringLiteral("Remover Imagem"), this);
    BtnRemoveImage->setObjectName(QStringLiteral("BtnRemoveImage"));
    BtnRemoveImage->hide();
    InputMessage = new QPlainTextEdit(this);
    InputMessage->setObjectName(QStringLiteral("InputMessage"));
    InputMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    InputMessage->setTabChangesFocus(true);
    BtnSendTicket = new QPushButton(QStringLiteral("Enviar ticket"), this);
    BtnSendTicket->setObjectName(QStringLiteral("BtnSendTicket"));
    BtnSendTicket->setCursor(Qt::PointingHandCursor);
    // Enter moves between the fields: no button of the dialog takes it as a click.
    for (QPushButton* b : {BtnLoadImage, BtnRemoveImage, BtnSendTicket})
        b->setAutoDefault(false);

    auto* g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Tipo de solicitação *"), InputRequestType, this), 0, 0, 1, 2);
    g->addWidget(InputRequestType, 1, 0, 1, 2);
    g->addWidget(rotulo(QStringLiteral("E-Mail *"), InputEmail, this), 2, 0, 1, 2);
    g->addWidget(InputEmail, 3, 0, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Celular"), InputPhone, this), 4, 0);
    g->addWidget(rotulo(QStringLiteral("Nome *"), InputName, this), 4, 1);
    g->addWidget(InputPhone, 5, 0);
    g->addWidget(InputName, 5, 1);
    g->addWidget(rotulo(QStringLiteral("Assunto *"), InputSubject, this), 6, 0, 1, 2);
    g->addWidget(InputSubject, 7, 0, 1, 2);
    auto* imagem = new QHBoxLayout;
    imagem->addWidget(InputImage, 1);
    imagem->addWidget(BtnLoadImage);
    imagem->addWidget(BtnRemoveImage);
    g->addLayout(imagem, 8, 0, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Mensagem *"), InputMessage, this), 9, 0, 1, 2);
    g->addWidget(InputMessage, 10, 0, 1, 2);
    g->setColumnStretch(1, 1);

    auto* v = new QVBoxLayout(this);
    v->addWidget(titulo);
    v->addWidget(obrigatorios);
    v->addSpacing(8);
    v->addLayout(g);
    v->addWidget(BtnSendTicket);
    setFixedSize(600, 580);

    connect(InputMessage, &QPlainTextEdit::textChanged, this, zv::guardado(this, [this] {
                // At most 1000 characters, as typed or pasted.
                const QString texto = InputMessage->toPlainText();
                if (texto.size() <= LimiteMensagem)
                    return;
                // Without the blocker, setPlainText() would emit textChanged and run this handler
                // again from inside itself. Pasting 30 characters into a message of 990 makes
                // 1020, of which the first 1000 stay: the cut is at the end of the text, wherever
                // the paste went in.
                const QSignalBlocker b(InputMessage);
                InputMessage->setPlainText(texto.left(LimiteMensagem));
                // setPlainText() puts the cursor at the start, so it is moved to the end for
                // typing to go on there.
                QTextCursor c = InputMessage->textCursor();
                c.movePosition(QTextCursor::End);
                InputMessage->setTextCursor(c);
            }));
    InputMessage->installEventFilter(this);
    connect(InputImage, &QLineEdit::textChanged, this, zv::guardado(this, [this] { InputImageChange(); }));
    connect(BtnLoadImage, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnLoadImageClick(); }));
    connect(BtnRemoveImage, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnRemoveImageClick(); }));
    connect(BtnSendTicket, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnSendTicketClick(); }));
}

bool TFormNewTicket::eventFilter(QObject* alvo, QEvent* evento)
{
    // The guard object lives from FocusIn to FocusOut of the message. A second FocusIn without a
    // FocusOut between them keeps the one already there, as emplace() would destroy it and make
    // another.
    if (alvo == InputMessage && evento->type() == QEvent::FocusIn && !m_enterNaMensagem)
        m_enterNaMensagem.emplace();
    else if (alvo == InputMessage && evento->type() == QEvent::FocusOut)
        m_enterNaMensagem.reset();
    return QDialog::eventFilter(alvo, evento);
}

// The test looks reversed because GImageBase64 still holds the state before the change. On loading
// it is empty, so the remove button appears and the load button goes; on removal it is still full,
// and the opposite happens.
void TFormNewTicket::InputImageChange()
{
    // Runs before the picture's text is set on loading and before it is emptied on removal.
    BtnRemoveImage->setVisible(GImageBase64.isEmpty());
    BtnLoadImage->setVisible(!GImageBase64.isEmpty());
}

QString TFormNewTicket::Base64Encode(const QByteArray& dados) { return QString::fromLatin1(dados.toBase64()); }

void TFormNewTicket::BtnLoadImageClick()
{
    const QString caminho = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("Arquivos de imagem (*.png *.jpg)"));
    if (caminho.isEmpty())
        return;
    if (!CarregaImagem(caminho))
        zv::mensagens().erro(QStringLiteral("Não foi possível ler o arquivo %1.").arg(caminho));
}

// The file is opened and read before the old picture is dropped, so one that cannot be opened
// leaves the earlier attachment in place.
bool TFormNewTicket::CarregaImagem(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray dados = f.readAll();
    // InputImageChange() needs GImageBase64 empty when the new path is set, so an earlier picture
    // is removed first and the new data is stored after the path. Clearing also makes the text
    // change, and the signal fire, when the same file is chosen again.
    if (!GImageBase64.isEmpty())
        BtnRemoveImageClick();
    InputImage->setText(caminho);
    // The extension in any case: "FOTO.PNG" is a PNG picture too.
    const bool png = caminho.right(3).compare(QLatin1String("png"), Qt::CaseInsensitive) == 0;
    GImageBase64 = (png ? QStringLiteral("data:image/png;base64,") : QStringLiteral("data:image/jpeg;base64,")) + Base64Encode(dados);
    return true;
}

void TFormNewTicket::BtnRemoveImageClick()
{
    InputImage->clear();
    GImageBase64.clear();
}

// Runs the rules in order and stops at the first that fails, returning a ticket with its starting
// values; the caller tells the outcome by `erro`, which must not be null. The kind of request, the
// phone and the picture are not checked.
zv::chamados::TCreateTicket TFormNewTicket::ticket(QString* erro) const
{
    struct Regra {
        QString texto;
        const char* padrao;
        const char* aviso;
    };
    // The message box takes several lines: its check counts every character, line breaks included.
    const Regra regras[] = {
        {InputEmail->text(), "^[a-zA-Z0-9_.+-]+@[a-zA-Z0-9-]+\\.[a-zA-Z0-9-.]*[a-zA-Z0-9]+$", "Email digitado não é válido"},
        {InputName->text(), "^.{3,}$", "O campo Nome deve conter mínimo de 3 caracteres"},
        {InputSubject->text(), "^.{3,}$", "O campo Assunto deve conter mínimo de 3 caracteres"},
        {InputMessage->toPlainText(), "^.{3,}$", "O campo Mensagem deve conter mínimo de 3 caracteres"},
    };
    erro->clear();
    for (const Regra& r : regras) {
        // With this option a letter, a line break and a letter pass as 3 characters. In the e-mail
        // rule the domain needs a dot: loja fails, loja.com.br passes.
        const QRegularExpression re(QString::fromLatin1(r.padrao), QRegularExpression::DotMatchesEverythingOption);
        if (!re.match(r.texto).hasMatch()) {
            *erro = QString::fromUtf8(r.aviso);
            return {};
        }
    }
    zv::chamados::TCreateTicket t;
    t.TipoSolicitacao = InputRequestType->currentIndex();
    t.EmailContato = InputEmail->text();
    t.NomeContato = InputName->text();
    t.Assunto = InputSubject->text();
    t.Descricao = InputMessage->toPlainText();
    // As the mask shows it, with blanks where no digit was typed: "(  )      -    " when empty.
    t.TelefoneContato = InputPhone->displayText().replace(QLatin1Char('_'), QLatin1Char(' '));
    // Prefix and Base64 are ASCII, so nothing is lost here; without a picture the member is empty.
    t.Base64String = GImageBase64.toLatin1();
    return t;
}

void TFormNewTicket::BtnSendTicketClick()
{
    QString erro;
    const zv::chamados::TCreateTicket t = ticket(&erro);
    if (!erro.isEmpty()) {
        zv::mensagens().avisa(erro);
        return;
    }
    // The destructor gives the cursor back on each way out: the refusal's return, an exception and
    // the normal end. Declared outside the try, it also covers reading the list again.
    struct Ampulheta {
        Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
        ~Ampulheta() { QApplication::restoreOverrideCursor(); }
    } ampulheta;
    try {
        // Only a ticket the service took is logged and closes the dialog; a refusal keeps what
        // was typed for another try.
        if (!zv::chamados::TTicketClient().RequestToCreateTicket(t))
            return;
        LogEventos::registra(QStringLiteral("Abertura de ticket"), QString(), QString(), zv::Currency(), EstadoLogin().codigoUsuario(),
                             QStringLiteral("1"), QString());
        // accept() hides the dialog and makes exec() return, but not before this handler has
        // ended, so m_atualizaLista can still be called here. It is empty when the dialog was made
        // without a callback.
        accept();
        if (m_atualizaLista)
            m_atualizaLista();
    } catch (const std::exception&) {
        zv::mensagens().erro(QStringLiteral("Ocorreu um erro ao enviar o ticket"));
    }
}

#include "moc_FormNewTicket.cpp"
