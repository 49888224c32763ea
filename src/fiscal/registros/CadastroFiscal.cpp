#include "fiscal/registros/CadastroFiscal.h"

#include "fiscal/registros/RegrasRegistros.h"
#include "frame/data/DModulo.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>

TFrmCdFiscal::TFrmCdFiscal(QWidget* parent)
    : TFrmMdCadastro(parent)
{
    // The family prints nothing.
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
    BtnMdImprimir->hide();
    connect(ADOQryConsulta, &QAbstractItemModel::modelReset, this, [this] {
        const QSqlRecord colunas = ADOQryConsulta->record();
        for (const QString& c : m_ocultas) {
            const int i = colunas.indexOf(c);
            if (i >= 0)
                DBGrid1->setColumnHidden(i, true);
        }
    });
}

QSize TFrmCdFiscal::sizeHint() const
{
    ensurePolished();
    // The pages' scroll area does not pass their growth on to the screen's layout: measure again.
    SbxPaginas->updateGeometry();
    return TFrmMdCadastro::sizeHint();
}

QLineEdit* TFrmCdFiscal::campoDados(const char* nome, int tamanho, const QString& dica)
{
    auto* e = new QLineEdit(TBSheetMdCadastroDados);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho > 0) {
        e->setMaxLength(tamanho);
        e->setMinimumWidth(largura(e, std::min(tamanho, 60)));
    }
    e->setToolTip(dica);
    return e;
}

QLineEdit* TFrmCdFiscal::campoNumero(const char* nome, int tamanho, const QString& dica)
{
    QLineEdit* e = campoDados(nome, tamanho, dica);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(largura(e, 8));
    AplicaFiltro(e, Filtro::SoNumero);
    return e;
}

QLabel* TFrmCdFiscal::rotuloDados(const char* nome, const QString& texto, QWidget* campo)
{
    auto* l = new QLabel(texto, TBSheetMdCadastroDados);
    l->setObjectName(QString::fromLatin1(nome));
    l->setBuddy(campo);
    return l;
}

int TFrmCdFiscal::largura(const QWidget* w, int caracteres)
{
    return w->fontMetrics().horizontalAdvance(QString(caracteres, QLatin1Char('M'))) * 3 / 4 + 16;
}

void TFrmCdFiscal::escondeColunas(const QStringList& colunas) { m_ocultas = colunas; }

void TFrmCdFiscal::aoSair(QWidget* campo, std::function<void()> acao)
{
    m_saidas.append({campo, std::move(acao)});
    campo->installEventFilter(this);
}

bool TFrmCdFiscal::eventFilter(QObject* alvo, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        // A message box or a menu taking the focus is no exit.
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
            for (const auto& [campo, acao] : m_saidas)
                if (campo == alvo)
                    zv::protege(this, [&] { acao(); });
        }
    }
    return TFrmMdCadastro::eventFilter(alvo, e);
}

std::optional<zv::Currency> TFrmCdFiscal::numeroDoCampo(QLineEdit* campo, bool vazioZero)
{
    const QString texto = campo->text().trimmed();
    if (texto.isEmpty() && vazioZero)
        return zv::Currency();
    if (auto n = zv::fiscal::registros::leNumero(texto))
        return n;
    zv::mensagens().avisa(QStringLiteral("\"%1\" não é um número válido!").arg(campo->text()));
    campo->selectAll();
    campo->setFocus();
    return std::nullopt;
}

bool TFrmCdFiscal::conexaoPerdida() { return TADOMinhasConnections::TrataConexaoPerdida(); }
