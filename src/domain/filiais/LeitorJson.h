#pragma once
#include <QByteArrayView>
#include <QString>
#include <vector>

namespace zv::filiais {

struct MembroJson;

// One JSON value as read. An object keeps its members as a list of name/value pairs in the
// order of the text, repeated names included (a JSON object type would keep one of them).
class ValorJson {
public:
    enum class Tipo { Nulo, Booleano, Numero, Texto, Vetor, Objeto };

    ValorJson() = default; // null
    static ValorJson booleano(bool v);
    static ValorJson numero(double v);
    static ValorJson texto(QString v);
    static ValorJson vetor(std::vector<ValorJson> itens);
    static ValorJson objeto(std::vector<MembroJson> membros);

    Tipo tipo() const { return m_tipo; }
    bool ehNulo() const { return m_tipo == Tipo::Nulo; }
    // The value of each kind; asking a value of another kind gives the empty one.
    bool comoBooleano() const { return m_booleano; }
    double comoNumero() const { return m_numero; }
    const QString& comoTexto() const { return m_texto; }
    const std::vector<ValorJson>& itens() const { return m_itens; }
    const std::vector<MembroJson>& membros() const { return m_membros; }

private:
    Tipo m_tipo = Tipo::Nulo;
    bool m_booleano = false;
    double m_numero = 0;
    QString m_texto;
    std::vector<ValorJson> m_itens;
    std::vector<MembroJson> m_membros;
};

struct MembroJson {
    QString nome;
    ValorJson valor;
};

// Reads one JSON value that fills the whole text (white space around and between tokens allowed;
// numbers with fraction and exponent; \u escapes of either case, surrogate pairs joined; raw
// bytes above 127 as UTF-8). Bad JSON throws zv::Erro "Linha inválida no arquivo de importação:
// …" with the position (counted from 1) in the detail.
ValorJson leJson(QByteArrayView texto);

// One line of the exchange file: a trailing CR LF or LF is dropped; an empty line, a value that
// is not an object or bad JSON throws zv::Erro as above.
ValorJson leLinhaJson(QByteArrayView linha);

// The message every unreadable line carries, followed by its reason.
QString mensagemLinhaInvalida(const QString& motivo);

} // namespace zv::filiais
