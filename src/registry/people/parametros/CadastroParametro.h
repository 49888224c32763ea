#pragma once
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdCadastro.h"

#include <QGroupBox>
#include <QPointer>
#include <QStringList>
#include <exception>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QMdiSubWindow;

namespace zv::cadastros {

// The value a list filter binds: the typed text with "%" appended, so it matches from the start
// of the value, the user's own "%" and "_" kept as wildcards (zv::db::Busca::Padrao); `limite` > 0
// keeps only that many characters (the lists that hold the text in a 40-character variable).
QString textoFiltro(const QString& texto, int limite = 0);
// The condition of a list's text column over that value, case and accents ignored.
QString filtroLista(const QString& coluna, const QString& parametro = QStringLiteral("texto"));

} // namespace zv::cadastros

// A registry screen of the parameter tables, with a few builders of the data page (FormActivate
// runs every time its window is activated, as on every registry screen).
class TFrmCdParametro : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmCdParametro(QWidget* parent = nullptr);

protected:
    // An edit placed directly on the data page (so the required-field check sees it).
    QLineEdit* campoDados(const char* nome, int tamanho, const QString& dica);
    QLabel* rotuloDados(const char* nome, const QString& texto, QWidget* campo);
    // Width of an edit for `caracteres` characters.
    static int largura(const QWidget* w, int caracteres);
    // Hides the list columns of these names after every listing.
    void escondeColunas(const QStringList& colunas);
    // What a failed save shows: a copy another station made stale (zv::db::CopiaVencida) its
    // refusal, the record as stored shown again; nothing more when the connection was lost; a refused insert
    // keeps what was typed while a required field is empty, otherwise it is cancelled with the
    // reason; a refused change is cancelled with `falhaAlteracao`. Answers whether the record was
    // cancelled (and the list read again).
    bool mostraFalhaGravacao(bool inclusao, const std::exception& e, const QString& falhaAlteracao);
    // A delete that found its record already gone (another station deleted it since the list was
    // read): says so, naming `registro` ("o setor 3 - VENDAS"), and lists again.
    void avisaJaExcluido(const QString& registro);

private:
    QStringList m_ocultas;
};
