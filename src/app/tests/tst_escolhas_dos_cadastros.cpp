// Every list of names the user may type in on the data page of every registry screen of the menu
// (its own choice boxes, not the report filter kit), in the middle of a new record: a name of the
// list typed in another case and the box left is that entry, whatever was chosen before, and the
// lists that depend on it show what the choice from the list shows; a name the list does not hold
// leaves no earlier entry chosen under it, or is refused with a message.
#include "frame/forms/CampoColuna.h"
#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/MdCadastro.h"
#include "frame/shell/RegistroTelas.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "TestePrincipal.h"
#include "TodasAsTelas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

using namespace zv::teste;

namespace {

using EscolhasDosCadastros = TestePrincipalCompleto;

// The first two entries of the list named once in it, with a text of their own.
QList<int> entradasDistintas(const QComboBox* c)
{
    QList<int> r;
    for (int i = 0; i < c->count() && r.size() < 2; ++i) {
        const QString t = c->itemText(i).trimmed();
        if (t.size() >= 2 && t != TListaCodigos::Todos && !t.startsWith(QLatin1Char('<')) && c->findText(c->itemText(i), Qt::MatchFixedString) == i
            && t.toLower() != t)
            r << i;
    }
    return r;
}

// What the other lists of the page show: their entries and their texts (the lists that depend on a
// choice are filled again from it).
QString outrasListas(QWidget* pagina, const QComboBox* exceto)
{
    QStringList r;
    for (const QComboBox* o : pagina->findChildren<QComboBox*>()) {
        if (o == exceto)
            continue;
        QStringList itens;
        for (int i = 0; i < o->count(); ++i)
            itens << o->itemText(i);
        r << o->objectName() + QLatin1Char('=') + o->currentText() + QLatin1Char('[') + itens.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return r.join(QLatin1Char(';'));
}

// The user's choice of entry `i` from the list.
void escolheNaLista(QComboBox* c, int i)
{
    c->setCurrentIndex(i);
    Q_EMIT c->activated(i);
    processa();
}

// A name typed over the list's text, the box left with Tab.
void digitaESai(QComboBox* c, const QString& texto)
{
    digitaSobre(c, texto);
    if (QWidget* f = QApplication::focusWidget())
        tecla(f, Qt::Key_Tab);
    processa();
}

TEST_F(EscolhasDosCadastros, NomeDigitadoEmOutraCaixaEAEntradaQueEleNomeia)
{
    for (const char* sql : {"INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'BEBIDAS'), (2, 'LIMPEZA')",
                            "INSERT INTO SubGrupo (cdSubGrupo, cdGrupo, nmSubGrupo) VALUES (10, 1, 'AGUAS'), (20, 1, 'SUCOS')",
                            "INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (100, 'FORNECEDOR A', 'F', 'S'), "
                            "(300, 'CLIENTE UM', 'C', 'S'), (400, 'JOSE VENDEDOR', 'U', 'S'), (401, 'MARIA VENDEDORA', 'U', 'S')",
                            "INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (100, 'S')",
                            "INSERT INTO Cliente (cdPessoa) VALUES (300)",
                            "INSERT INTO Cargo (cdCargo, nmCargo) VALUES (1, 'VENDEDOR'), (2, 'CAIXA')",
                            "INSERT INTO Funcionario (cdPessoa, nmFuncionario, cdCargo) VALUES (400, 'JOSE', 1), (401, 'MARIA', 1)"})
        zv::db::executa(db(), QString::fromLatin1(sql));
    int listas = 0;
    QStringList erros;
    for (const QString& item : TelasRegistradas()) {
        QAction* acao = p->findChild<QAction*>(item);
        if (acao && !ehCadastro(item, p))
            acao = nullptr;
        if (!acao)
            continue;
        SCOPED_TRACE(item.toStdString());
        try {
            acao->trigger();
            processa();
        } catch (const std::exception&) {
        }
        auto* t = qobject_cast<TFrmMdCadastro*>(TelaAberta(item));
        if (!t || t->PgCtrolMdCadastro->indexOf(t->TBSheetMdCadastroDados) < 0) {
            if (TelaAberta(item))
                fecha(item);
            continue;
        }
        try {
            paraNovoRegistro(t);
        } catch (const std::exception& e) {
            ADD_FAILURE() << zv::mensagemDe(e).toStdString();
        }
        for (QComboBox* c : t->TBSheetMdCadastroDados->findChildren<QComboBox*>()) {
            // A list that suggests texts for a text column stores what is typed, as typed.
            if (!c->isEditable() || !c->isEnabled() || !c->isVisibleTo(t) || TListaCodigos::de(c) || !colunaDoCampo(c).isEmpty())
                continue;
            const QList<int> alvos = entradasDistintas(c);
            if (alvos.isEmpty())
                continue;
            ++listas;
            const QString onde = item + QLatin1Char(' ') + c->objectName();
            try {
                // Another entry chosen first (none when the list has one), then this one's name typed.
                const int antes = alvos.size() > 1 ? alvos[1] : -1;
                const int alvo = alvos[0];
                // The page as the choice from the list leaves it, then as the typed name does.
                escolheNaLista(c, antes);
                escolheNaLista(c, alvo);
                const QString pelaLista = outrasListas(t->TBSheetMdCadastroDados, c);
                escolheNaLista(c, antes);
                mensagens().limpa();
                const QString nome = c->itemText(alvo);
                digitaESai(c, nome.toLower());
                if (c->currentIndex() != alvo)
                    erros << QStringLiteral("%1: \"%2\" digitado fica em \"%3\"")
                                 .arg(onde, nome.toLower(), c->currentIndex() < 0 ? QString() : c->itemText(c->currentIndex()));
                else if (outrasListas(t->TBSheetMdCadastroDados, c) != pelaLista)
                    erros << QStringLiteral("%1: \"%2\" digitado não recarrega as listas que dependem dele").arg(onde, nome.toLower());
                // A name of nobody over a choice.
                escolheNaLista(c, alvo);
                mensagens().limpa();
                digitaESai(c, QStringLiteral("NINGUEM ZV"));
                if (c->currentIndex() == alvo && mensagens().textos().isEmpty())
                    erros << QStringLiteral("%1: \"NINGUEM ZV\" digitado fica com \"%2\" escolhido").arg(onde, c->itemText(alvo));
            } catch (const std::exception& e) {
                ADD_FAILURE() << onde.toStdString() << ": " << zv::mensagemDe(e).toStdString();
            }
        }
        mensagens().responde({zv::Mensagens::Botao::Nao});
        t->Status = TFrmMdCadastro::Padrao;
        fecha(item);
    }
    erros.removeDuplicates();
    EXPECT_EQ(erros.join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_GT(listas, 5);
}

} // namespace
